// The start-up check every program makes first, and the common way back to the menu.
#pragma once

#include <optional>

#include "common/frame/program.h"

namespace tav {

// A program started from the command line has an empty block (tone frequency 0): it must
// start the initialization program and do nothing else. Returns that transfer, or nothing
// when the block is filled. Usage: `if (auto t = startup_check(ctx)) return *t;`
std::optional<Transfer> startup_check(const Context& ctx);

// Sets slot 1 and passes control to TAVMENU. While the menu cannot be found, line 25 shows
// "Put PROGRAM disk in default drive..." and one key is read before the next try; it
// returns only once the pass succeeds (a script console ends the run instead).
Transfer return_to_menu(Context& ctx);

// The report programs' way back: their inner boxes and fields leave marks on the screen frame,
// so the frame is drawn again from row 1, column 1 before return_to_menu.
Transfer redraw_frame_and_return_to_menu(Context& ctx);

// The same retry loop for any program name (the initialization program's way to the menu).
Transfer pass_control_with_retry(Context& ctx, std::string_view name);

}  // namespace tav
