// The terminal console: draws the 80 x 25 screen on the user's terminal through ncursesw
// and reads its keys through KeyDecoder. Every cell goes through the code page 437 glyph
// map, so no byte of data reaches the terminal raw. Output is sent only when the program
// waits for or polls a key, at most every kFlushIntervalMs, and only for changed cells.
// The terminal is given back on destruction, around suspend()/resume() and when the
// process dies of a signal (the handler restores the terminal, then the signal goes on).
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/console.h"
#include "common/platform/key_decoder.h"

namespace tav {

// `text` broken at blanks into lines of at most `width` characters (a longer word is cut);
// the message of a window too small for the screen is shown so.
std::vector<std::string> wrap_words(std::string_view text, int width);

class TerminalConsole : public Console {
 public:
  static constexpr int kFlushIntervalMs = 30;
  static constexpr int kIdleIntervalMs = 200;

  // Takes over the terminal on stdin/stdout; null with *error set when it cannot.
  static std::unique_ptr<TerminalConsole> open(std::string* error);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  Key read_key(const std::function<void()>& idle = {}) override;
  void tone(int hertz, int ticks) override;
  void suspend() override;
  void resume() override;
  bool monochrome() const override { return monochrome_; }
  void flush() override { draw(); }

 protected:
  std::optional<Key> poll_backend() override;

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr int kQuickPollUs = 50;
  static constexpr long kMaxQuietPolls = 63;
  TerminalConsole() = default;
  bool start(std::string* error);

  void draw();
  void draw_cell(int row, int col, Cell c);
  void draw_too_small(int rows, int cols);
  // Waits up to timeout_ms (-1: no limit) for input and decodes what came.
  void take_input(int timeout_ms);
  void expire_escape_if_due();
  void apply_resize();

  KeyDecoder decoder_;
  std::array<Cell, Screen::kRows * Screen::kCols> drawn_{};
  bool drawn_valid_ = false;
  bool too_small_ = false;
  bool suspended_ = false;
  bool input_closed_ = false;
  bool monochrome_ = false;
  bool sixteen_colours_ = false;
  uint64_t drawn_generation_ = ~0ULL;
  int drawn_cursor_ = -1;
  Clock::time_point last_flush_{};
  Clock::time_point last_input_check_{};
  Clock::time_point escape_since_{};
  Clock::time_point last_poll_{};  // the clock at the last poll that read it
  long quiet_stride_ = 0;          // polls let pass after each that reads the clock
  bool escape_waiting_ = false;
};

// The terminal backend, or null with a message on stderr.
std::unique_ptr<Console> make_terminal_console();

}  // namespace tav
