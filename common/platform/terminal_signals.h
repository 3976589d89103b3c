// Giving the terminal back when the process dies of a signal: the handler writes the
// terminal's restore sequence and the saved terminal modes (async-signal-safe calls only),
// then lets the signal take its normal course. Also notes window size changes.
#pragma once

#include <string>

namespace tav::terminal_signals {

// Saves the terminal's modes as they are now (before curses changes them).
void save_modes();
// The terminal's sequences that end the alternate screen, show the cursor and reset
// the colours (from terminfo; curses must be started).
std::string restore_sequence_from_terminfo();
// Remembers how to restore the terminal and installs the handlers.
void install(const std::string& restore_sequence);
// Removes the handlers (the terminal is restored the ordinary way).
void uninstall();
// True once after the window size changed.
bool take_resize();

}  // namespace tav::terminal_signals
