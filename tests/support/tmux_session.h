// A program running in a detached tmux session, for end-to-end tests of the terminal
// backend: start a command in a window of a given size on a private tmux server, type
// keys, read the pane back, wait for a text. The server is killed when the object dies.
//
//   if (!test::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
//   test::TmuxSession tmux(TAV_BINARY_DIR "/tavrenna", {.cwd = dir.path()});
//   ASSERT_TRUE(tmux.wait_for("MAIN MENU")) << tmux.capture();
//   tmux.send_keys({"F10"});
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace tav::test {

class TmuxSession {
 public:
  struct Options {
    int width = 80;
    int height = 25;
    std::string cwd;               // empty: the current folder
    std::vector<std::string> env;  // "NAME=value" for the command
  };
  using Duration = std::chrono::milliseconds;
  static constexpr Duration kDefaultWait{10'000};

  // True when a tmux program can be run.
  static bool available();

  // Starts `command` (a shell command line, run by tmux through /bin/sh) in a new session.
  explicit TmuxSession(const std::string& command, const Options& options);
  explicit TmuxSession(const std::string& command) : TmuxSession(command, Options{}) {}
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }
  // Keys by tmux names ("F1", "Enter", "Escape", "BTab", "M-x", "C-End", "PPage").
  void send_keys(std::initializer_list<std::string> keys);
  // Text typed as it stands (UTF-8 letters included).
  void send_text(const std::string& text);
  // The pane's rows joined with "\n"; with_attributes adds the escape sequences of the
  // colours and attributes as tmux sees them.
  std::string capture(bool with_attributes = false) const;
  // Waits until the pane shows `text` (or `done` holds for it); false after `limit`.
  bool wait_for(const std::string& text, Duration limit = kDefaultWait) const;
  bool wait_until(const std::function<bool(const std::string&)>& done,
                  Duration limit = kDefaultWait) const;
  // Changes the window's size (the program sees SIGWINCH).
  void resize(int width, int height);
  // True once the command has ended (the pane is kept to read it).
  bool exited() const;

 private:
  // Runs tmux on the private server with `args`; its standard output.
  std::string tmux(const std::vector<std::string>& args, int* status = nullptr) const;

  std::string socket_;
  bool started_ = false;
};

}  // namespace tav::test
