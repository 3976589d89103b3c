// F4: the print dialog on line 25 and the report it starts.
#pragma once

#include "common/frame/program.h"
#include "programs/tavrelat/main_screen.h"

namespace tav::tavrelat {

void print_report(Context& ctx, ScreenState* state);

}  // namespace tav::tavrelat
