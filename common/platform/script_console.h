// The script console: keys come from a key script (see key_script.h), the screen lives
// only in memory and is written to a screen log on request. The log holds
//   --- snapshot N ---      followed by the 25 screen rows, 80 UTF-8 characters each
//   TONE                    for each error tone
// and, when the script is used up and the program asks for one more key, the line
// "--- end ---" followed by the 25 rows of the final screen; then read_key() throws
// ScriptEnded. It never waits.
//
// A program started while the console is suspended (the date calculator through the
// menu's shell, an outside program) goes on with the same script: suspend() writes the
// keys not yet used to a file named by TAVRENNA_KEYS for the child, with
// TAVRENNA_KEYS_LEFT naming the file in which a child's script console leaves the keys it
// did not use when it ends, and TAVRENNA_SCREEN_LOG a log of its own. resume() takes those
// keys back and adds the child's snapshots to this log; a child that is no script console
// leaves the keys as they were.
#pragma once

#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/platform/console.h"
#include "common/platform/key_script.h"

namespace tav {

// The 25 rows of `screen` as UTF-8 lines, each ending in "\n".
std::string screen_snapshot(const Screen& screen);

class ScriptConsole : public Console {
 public:
  // Runs `script`; writes the log to `log_path` as well when it is not empty.
  // Throws std::invalid_argument with the parser's message for a malformed script and
  // std::runtime_error when the log cannot be created.
  explicit ScriptConsole(std::string_view script, const std::string& log_path = "");
  ~ScriptConsole() override;
  ScriptConsole(const ScriptConsole&) = delete;
  ScriptConsole& operator=(const ScriptConsole&) = delete;

  // Appends more keys to what is left of the script (same language; throws like above).
  void add_keys(std::string_view script);

  Key read_key(const std::function<void()>& idle = {}) override;
  void tone(int hertz, int ticks) override;
  void suspend() override;
  void resume() override;
  // The file in which the keys left at the end go (TAVRENNA_KEYS_LEFT of a parent).
  void set_leftover_path(std::string path) { leftover_path_ = std::move(path); }
  bool monochrome() const override { return monochrome_; }
  void set_monochrome(bool mono) { monochrome_ = mono; }

  // What the log holds so far, and its snapshots (25 lines each) in order.
  const std::string& log_text() const { return log_; }
  const std::vector<std::string>& snapshots() const { return snapshots_; }
  int tone_count() const { return tones_; }
  // True once the script was used up and the last snapshot written.
  bool ended() const { return ended_; }
  // Keys and snapshots still waiting in the script.
  size_t steps_left() const { return steps_.size(); }

  // Polls in a row without a read after which the run is ended as if the script ran out:
  // a program that busy-waits with polls would otherwise never see its next key.
  static constexpr long kMaxPollsWithoutRead = 20'000'000;

 protected:
  std::optional<Key> poll_backend() override;

 private:
  void take_pending_snapshots();
  void end_quiet_polls();
  void take_child_log(const std::string& log);
  void snapshot();
  void append_log(std::string_view text, bool flush = true);
  [[noreturn]] void end_script();

  // The files of a child run while suspended, and the environment they replaced.
  struct Handoff {
    std::string keys, left, log;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_env;
  };
  std::optional<Handoff> handoff_;
  std::string leftover_path_;

  std::deque<ScriptStep> steps_;
  std::string log_;
  std::vector<std::string> snapshots_;
  std::FILE* log_file_ = nullptr;
  int tones_ = 0;
  long polls_without_read_ = 0;
  bool ended_ = false;
  bool monochrome_ = false;
};

}  // namespace tav
