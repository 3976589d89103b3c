// The prints of the ancestor chart program: F4 (the dialog, then the four-generation charts
// or the all-generation map from ANCESTOR.WRK) and F5 (blank chart forms).
#pragma once

#include "common/frame/program.h"
#include "programs/tavchart/main_screen.h"

namespace tav::tavchart {

void print_from_work_file(Context& ctx, const ChartState& state);
void print_blank_charts(Context& ctx, const ChartState& state);

}  // namespace tav::tavchart
