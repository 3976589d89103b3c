// F4 of TAVDESCH: the print dialog (destination, name format, reference file, starting
// line) and the passes of the chart, one per strip, through the print job.
#pragma once

#include "common/frame/program.h"
#include "programs/tavdesch/main_screen.h"

namespace tav::tavdesch {

void print_chart(Context& ctx, ScreenState* state);

}  // namespace tav::tavdesch
