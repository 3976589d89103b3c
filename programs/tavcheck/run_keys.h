// The keys of a running validation: a key pressed between persons, during the table build
// or at an error opens the switch line (F1 Counter, F2 Error Pause, F3 Error Echo, F4 Error
// Beep, F5 Quit); Escape stops the run only while all four switches are on.
#pragma once

#include "common/frame/program.h"

namespace tav::tavcheck {

struct Switches {
  bool counter = false;
  bool pause = false;
  bool echo = false;
  bool beep = true;
  bool all_on() const { return counter && pause && echo && beep; }
};

enum class KeyOutcome { kGoOn, kStop };

// Polls the keyboard; nothing happens without a waiting key. With `escape_stops`, Escape
// stops at once (the table build).
KeyOutcome handle_pressed_key(Context& ctx, Switches& sw, bool escape_stops = false);
// The same for a key already polled.
KeyOutcome handle_key(Context& ctx, Switches& sw, Key key, bool escape_stops = false);
// The switch line until a key other than F1-F4; F5 stops.
KeyOutcome switch_line(Context& ctx, Switches& sw);
// " Waiting " and a key; Escape opens the switch line.
KeyOutcome wait_at_error(Context& ctx, Switches& sw);

}  // namespace tav::tavcheck
