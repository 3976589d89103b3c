#include "common/platform/script_console.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "common/platform/cp437.h"

namespace tav {

namespace {

void write_text_file(const std::string& path, const std::string& text) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

// The file's text, or nothing when it is not there.
std::optional<std::string> read_text_file(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string text;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  return text;
}

}  // namespace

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
  if (!leftover_path_.empty()) write_text_file(leftover_path_, key_script_text(steps_));
  if (log_file_) std::fclose(log_file_);
}

void ScriptConsole::suspend() {
  if (handoff_) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string keys = std::string(tmp && *tmp ? tmp : "/tmp") + "/tavrenna-keys-XXXXXX";
  const int fd = ::mkstemp(keys.data());
  if (fd < 0) return;  // the child then reads the script from its start
  ::close(fd);
  Handoff h{keys, keys + ".left", keys + ".log", {}};
  write_text_file(h.keys, key_script_text(steps_));
  for (const auto& [name, value] :
       {std::pair<const char*, const std::string&>{"TAVRENNA_KEYS", h.keys},
        {"TAVRENNA_KEYS_LEFT", h.left},
        {"TAVRENNA_SCREEN_LOG", h.log}}) {
    const char* old = std::getenv(name);
    h.saved_env.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    ::setenv(name, value.c_str(), 1);
  }
  handoff_ = std::move(h);
}

void ScriptConsole::resume() {
  if (!handoff_) return;
  const Handoff h = std::move(*handoff_);
  handoff_.reset();
  for (const auto& [name, value] : h.saved_env) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  if (std::optional<std::string> left = read_text_file(h.left)) {
    std::string error;
    if (auto steps = parse_key_script(*left, &error)) steps_.assign(steps->begin(), steps->end());
    end_quiet_polls();
  }
  if (std::optional<std::string> log = read_text_file(h.log)) take_child_log(*log);
  for (const std::string& path : {h.keys, h.left, h.log}) std::remove(path.c_str());
}

// The child's log in this one, its snapshots numbered on from this log's.
void ScriptConsole::take_child_log(const std::string& log) {
  static constexpr std::string_view kSnapshot = "--- snapshot ";
  std::vector<std::string> lines;
  for (size_t at = 0; at < log.size();) {
    size_t end = log.find('\n', at);
    end = end == std::string::npos ? log.size() : end + 1;
    lines.push_back(log.substr(at, end - at));
    at = end;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].compare(0, kSnapshot.size(), kSnapshot) != 0) {
      if (lines[i] == "TONE\n") ++tones_;
      append_log(lines[i]);
      continue;
    }
    std::string text;
    for (int row = 0; row < Screen::kRows && i + 1 < lines.size(); ++row) text += lines[++i];
    snapshots_.push_back(text);
    append_log(std::string(kSnapshot) + std::to_string(snapshots_.size()) + " ---\n" + text);
  }
}

void ScriptConsole::add_keys(std::string_view script) {
  std::string error;
  std::optional<std::vector<ScriptStep>> steps = parse_key_script(script, &error);
  if (!steps) throw std::invalid_argument(error);
  steps_.insert(steps_.end(), steps->begin(), steps->end());
  end_quiet_polls();
  if (!steps->empty()) ended_ = false;
}

Key ScriptConsole::read_key(const std::function<void()>& idle) {
  polls_without_read_ = 0;
  quiet_polls_ = 0;
  if (idle) idle();
  take_pending_snapshots();
  if (steps_.empty()) end_script();
  Key key = steps_.front().key;
  steps_.pop_front();
  return key;
}

std::optional<Key> ScriptConsole::poll_backend() {
  if (++polls_without_read_ > kMaxPollsWithoutRead) end_script();
  take_pending_snapshots();
  if (steps_.empty() || !steps_.front().typed_ahead) {
    // Nothing in the script changes until the next read or added keys (which end the
    // quiet polls): the polls up to the limit find nothing, and are counted now.
    quiet_polls_ = kMaxPollsWithoutRead - polls_without_read_;
    polls_without_read_ = kMaxPollsWithoutRead;
    return std::nullopt;
  }
  Key key = steps_.front().key;
  steps_.pop_front();
  return key;
}

void ScriptConsole::tone(int, int) {
  ++tones_;
  // A run of reports sounds a tone after every report: the line goes out with the next
  // snapshot (or at the end) rather than with a write of its own.
  append_log("TONE\n", false);
}

// The script changed: the polls counted ahead that were not made are taken back.
void ScriptConsole::end_quiet_polls() {
  polls_without_read_ -= quiet_polls_;
  quiet_polls_ = 0;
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

void ScriptConsole::append_log(std::string_view text, bool flush) {
  log_.append(text);
  if (log_file_) {
    std::fwrite(text.data(), 1, text.size(), log_file_);
    if (flush) std::fflush(log_file_);  // a run that dies still leaves its log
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
