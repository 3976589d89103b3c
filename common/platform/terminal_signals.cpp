/*
 * Keeps ready-made bytes and saved modes that undo what curses did, so a fatal signal or a plain
 * exit() can give the terminal back without calling curses. save_modes() has to run before curses
 * starts and install() after it, since the bytes come from terminfo. g_active is the shared
 * switch: install() sets it last, uninstall() clears it first, and on_fatal() or at_exit() clears
 * it before restoring.
 */
#include "common/platform/terminal_signals.h"

#include <curses.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tav::terminal_signals {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL,
                                 SIGTERM, SIGHUP,  SIGINT, SIGQUIT};

// Filled ahead of time, because a signal handler must not allocate or look up terminfo.
char g_restore[256];
size_t g_restore_len = 0;
struct termios g_modes;
bool g_have_modes = false;
volatile sig_atomic_t g_active = 0;
volatile sig_atomic_t g_resized = 0;
struct sigaction g_old[sizeof kFatalSignals / sizeof kFatalSignals[0]];
struct sigaction g_old_winch;

void on_fatal(int sig) {
  if (g_active) {
    g_active = 0;
    ssize_t ignored = ::write(STDOUT_FILENO, g_restore, g_restore_len);
    (void)ignored;
    // TCSADRAIN lets the sequence just written go out before the modes change.
    if (g_have_modes) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_modes);
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);  // delivered when the handler returns, now with the default action
}

void on_winch(int) {
  g_resized = 1;
}

// A program that calls exit() with the console still open leaves a usable terminal too.
void at_exit() {
  if (!g_active) return;
  g_active = 0;
  ssize_t ignored = ::write(STDOUT_FILENO, g_restore, g_restore_len);
  (void)ignored;
  if (g_have_modes) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_modes);
}

}  // namespace

void save_modes() {
  g_have_modes = ::tcgetattr(STDIN_FILENO, &g_modes) == 0;
}

void install(const std::string& restore_sequence) {
  g_restore_len = std::min(restore_sequence.size(), sizeof g_restore);
  std::memcpy(g_restore, restore_sequence.data(), g_restore_len);
  struct sigaction sa {};
  sa.sa_handler = on_fatal;
  sigemptyset(&sa.sa_mask);
  for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) {
    ::sigaction(kFatalSignals[i], &sa, &g_old[i]);
  }
  struct sigaction winch {};
  winch.sa_handler = on_winch;
  sigemptyset(&winch.sa_mask);
  ::sigaction(SIGWINCH, &winch, &g_old_winch);
  static bool registered = false;
  // atexit() has no undo, so at_exit is registered once however often install() runs.
  if (!registered) registered = std::atexit(at_exit) == 0;
  g_active = 1;
}

void uninstall() {
  g_active = 0;
  for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) {
    ::sigaction(kFatalSignals[i], &g_old[i], nullptr);
  }
  ::sigaction(SIGWINCH, &g_old_winch, nullptr);
}

std::string restore_sequence_from_terminfo() {
  std::string out;
  for (const char* cap : {"sgr0", "cnorm", "rmcup"}) {
    char* seq = ::tigetstr(const_cast<char*>(cap));
    // tigetstr() gives null for a capability the terminal lacks and -1 for a name that is no
    // string capability.
    if (seq && seq != reinterpret_cast<char*>(-1)) out += seq;
  }
  return out;
}

bool take_resize() {
  if (!g_resized) return false;
  g_resized = 0;
  return true;
}

}  // namespace tav::terminal_signals
