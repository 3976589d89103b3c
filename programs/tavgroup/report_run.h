// The two runs of TAVGROUP: family group reports (F4) with their questions, the subject
// loop and the end of the run, and blank worksheets (F5).
#pragma once

#include "common/frame/program.h"
#include "programs/tavgroup/main_screen.h"

namespace tav::tavgroup {

// Returns true when the report output cleared the screen (the main screen must be redrawn
// whole).
bool run_reports(Context& ctx, GroupState& state);
bool run_worksheets(Context& ctx, GroupState& state);

}  // namespace tav::tavgroup
