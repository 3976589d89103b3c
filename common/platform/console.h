// The console: the screen, the keyboard and the tone behind one interface, with a terminal
// backend (ncursesw) and a script backend (key scripts and a screen log, for tests).
// A blocking read serves every "wait for a key" place; poll_key() is the non-blocking
// "is a key waiting?" that long jobs make between lines and records.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/platform/keys.h"
#include "common/platform/screen.h"

namespace tav {

// Thrown by the script backend when its key script is used up; the switcher ends the run
// with a last snapshot and exit status 0.
struct ScriptEnded {};

class Console {
 public:
  virtual ~Console() = default;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // Waits for one key. While waiting, `idle` (when given) is called about every 200 ms
  // (the menu's live clock); the screen is flushed before waiting.
  virtual Key read_key(const std::function<void()>& idle = {}) = 0;
  // A key that is waiting, or nothing; never blocks. Flushes at most every few tens of ms.
  // Never wait for a key by polling in a loop: the script console gives a poll only the
  // keys typed ahead ("@"), so such a loop would not see the script's next key.
  // Reports poll at every line: a poll the backend has already said will find nothing
  // costs a count here, not a call.
  std::optional<Key> poll_key() {
    if (quiet_polls_ > 0) {
      --quiet_polls_;
      return std::nullopt;
    }
    return poll_backend();
  }
  // The error tone: frequency in hertz, duration in clock ticks (18.2 a second).
  virtual void tone(int hertz, int ticks) = 0;
  // Around an interactive shell or an outside program: give the terminal back, take it again.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // True when the display has no colours.
  virtual bool monochrome() const = 0;
  // Sends pending screen changes out now (the terminal backend throttles otherwise).
  virtual void flush() {}

 protected:
  // The poll itself; it may set quiet_polls_ to the number of polls that follow which it
  // knows will find nothing (no key can come and nothing is due in that many).
  virtual std::optional<Key> poll_backend() = 0;

  Screen screen_;
  long quiet_polls_ = 0;
};

// The console the environment asks for: the script backend when TAVRENNA_KEYS is set,
// otherwise the terminal backend. Null (with a message on stderr) when neither can start.
std::unique_ptr<Console> make_console_from_environment();

}  // namespace tav
