#include "common/platform/script_console.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "common/platform/cp437.h"

namespace tav {

std::string screen_snapshot(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= Screen::kRows; ++row) {
    out += cp437_to_utf8(screen.row_text(row));
    out.push_back('\n');
  }
  return out;
}

ScriptConsole::ScriptConsole(std::string_view script, const std::string& log_path) {
  add_keys(script);
  const char* mono = std::getenv("TAVRENNA_MONO");
  monochrome_ = mono && *mono && std::strcmp(mono, "0") != 0;
  if (!log_path.empty()) {
    log_file_ = std::fopen(log_path.c_str(), "wb");
    if (!log_file_) throw std::runtime_error("cannot create the screen log " + log_path);
  }
}

ScriptConsole::~ScriptConsole() {
  if (log_file_) std::fclose(log_file_);
}

void ScriptConsole::add_keys(std::string_view script) {
  std::string error;
  std::optional<std::vector<ScriptStep>> steps = parse_key_script(script, &error);
  if (!steps) throw std::invalid_argument(error);
  steps_.insert(steps_.end(), steps->begin(), steps->end());
  if (!steps->empty()) ended_ = false;
}

Key ScriptConsole::read_key(const std::function<void()>& idle) {
  polls_without_read_ = 0;
  if (idle) idle();
  take_pending_snapshots();
  if (steps_.empty()) end_script();
  Key key = steps_.front().key;
  steps_.pop_front();
  return key;
}

std::optional<Key> ScriptConsole::poll_key() {
  if (++polls_without_read_ > kMaxPollsWithoutRead) end_script();
  take_pending_snapshots();
  if (steps_.empty() || !steps_.front().typed_ahead) return std::nullopt;
  Key key = steps_.front().key;
  steps_.pop_front();
  return key;
}

void ScriptConsole::tone(int, int) {
  ++tones_;
  append_log("TONE\n");
}

void ScriptConsole::take_pending_snapshots() {
  while (!steps_.empty() && steps_.front().kind == ScriptStep::kSnap) {
    steps_.pop_front();
    snapshot();
  }
}

void ScriptConsole::snapshot() {
  snapshots_.push_back(screen_snapshot(screen_));
  append_log("--- snapshot " + std::to_string(snapshots_.size()) + " ---\n" + snapshots_.back());
}

void ScriptConsole::append_log(std::string_view text) {
  log_.append(text);
  if (log_file_) {
    std::fwrite(text.data(), 1, text.size(), log_file_);
    std::fflush(log_file_);  // a run that dies still leaves its log
  }
}

void ScriptConsole::end_script() {
  if (!ended_) {
    ended_ = true;
    // The final screen follows the end line, so a reader finds the last screen after it.
    snapshots_.push_back(screen_snapshot(screen_));
    append_log("--- end ---\n" + snapshots_.back());
  }
  throw ScriptEnded{};
}

}  // namespace tav
