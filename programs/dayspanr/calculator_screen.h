// The date calculator's screen inside the frame: two dates and a number of days are edited
// in place; F1 shows each date's weekday, the span between the dates in days and in years,
// months and days, the age at the second date, and the first date moved by the days.
// Escape or F9 ends the calculator.
#pragma once

#include "common/frame/program.h"

namespace tav::dayspanr {

// Runs the screen until Escape or F9.
void run_calculator(Context& ctx);

}  // namespace tav::dayspanr
