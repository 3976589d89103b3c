// The title screen of the initialization program and the short wait on it.
#pragma once

#include "common/frame/program.h"

namespace tav::tavinit {

// Clears the screen in slot 1, draws the frame and writes the centred title lines.
void show_title_screen(Context& ctx);
// Polls the keyboard up to 5000 times, a little apart, so the title stands for about a
// second; a key pressed meanwhile ends the wait and is consumed.
void wait_on_title(Context& ctx);

}  // namespace tav::tavinit
