/*
 * Drives a program in a detached tmux session by running the tmux client as a child process for
 * each request. tmux() puts the private socket in front of the arguments and run_capture() forks,
 * executes and collects the output; the other methods build on these two. The object holds just
 * the socket name and whether the start succeeded, while the pane itself lives in the tmux server,
 * so each capture() asks for it afresh.
 */
#include "tests/support/tmux_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <thread>

namespace tav::test {
namespace {

// Runs argv (no shell) and returns its standard output; *status gets the exit status.
std::string run_capture(const std::vector<std::string>& argv, int* status) {
  int out[2];
  if (::pipe(out) != 0) {
    if (status) *status = -1;
    return "";
  }
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> args;
    // execvp wants non-const pointers but does not change the strings, and argv outlives the call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buf[4096];
  ssize_t n;
  // The output is read to its end before waitpid: a child with more to say than the pipe holds
  // would block in write and never exit. The end is seen only because the parent has closed its
  // own copy of the write end.
  while ((n = ::read(out[0], buf, sizeof buf)) != 0) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(out[0]);
  int st = 0;
  if (pid > 0) ::waitpid(pid, &st, 0);
  // A child ended by a signal, or a failed fork, gives -1; a program that could not be executed
  // gives the 127 of _exit.
  if (status) *status = pid > 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return text;
}

}  // namespace

bool TmuxSession::available() {
  int status = -1;
  run_capture({"tmux", "-V"}, &status);
  return status == 0;
}

TmuxSession::TmuxSession(const std::string& command, const Options& options) {
  // The process id keeps parallel test processes apart and the counter keeps sessions within one
  // process apart, such as tavtest-4711-1 and tavtest-4711-2.
  static std::atomic<int> counter{0};
  socket_ = "tavtest-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  // The pane stays after the command ends, so a test can read what it left behind.
  std::vector<std::string> args = {"start-server",
                                   ";",
                                   "set-option",
                                   "-g",
                                   "remain-on-exit",
                                   "on",
                                   ";",
                                   "new-session",
                                   "-d",
                                   "-s",
                                   "main",
                                   "-x",
                                   std::to_string(options.width),
                                   "-y",
                                   std::to_string(options.height)};
  // These options belong to new-session, so they follow it and come before the command, which must
  // be last.
  if (!options.cwd.empty()) {
    args.insert(args.end(), {"-c", options.cwd});
  }
  for (const std::string& e : options.env) args.insert(args.end(), {"-e", e});
  args.push_back(command);
  int status = -1;
  // One client call carries all three commands, separated by the ";" arguments, so remain-on-exit
  // is already on when the pane is created.
  tmux(args, &status);
  started_ = status == 0;
}

TmuxSession::~TmuxSession() {
  if (started_) tmux({"kill-server"});
}

std::string TmuxSession::tmux(const std::vector<std::string>& args, int* status) const {
  // Reading /dev/null as the configuration keeps the user's own tmux settings out of the tests.
  std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_capture(argv, status);
}

void TmuxSession::send_keys(std::initializer_list<std::string> keys) {
  std::vector<std::string> args = {"send-keys", "-t", "main"};
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

void TmuxSession::send_text(const std::string& text) {
  // With -l tmux looks up no key names, so "Enter" is typed as five letters.
  tmux({"send-keys", "-t", "main", "-l", text});
}

std::string TmuxSession::capture(bool with_attributes) const {
  std::vector<std::string> args = {"capture-pane", "-p", "-t", "main"};
  if (with_attributes) args.push_back("-e");
  std::string text = tmux(args);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool TmuxSession::wait_for(const std::string& text, Duration limit) const {
  return wait_until([&](const std::string& pane) { return pane.find(text) != std::string::npos; },
                    limit);
}

bool TmuxSession::wait_until(const std::function<bool(const std::string&)>& done,
                             Duration limit) const {
  auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // The pane is looked at before the clock, so even a limit of zero gets one check.
    if (done(capture())) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void TmuxSession::resize(int width, int height) {
  tmux({"resize-window", "-t", "main", "-x", std::to_string(width), "-y", std::to_string(height)});
}

bool TmuxSession::exited() const {
  // tmux prints the flag with a line end, so only the first character is compared; empty output
  // counts as not exited.
  return tmux({"display-message", "-p", "-t", "main", "#{pane_dead}"}).substr(0, 1) == "1";
}

}  // namespace tav::test
