// The chart options of TAVDESCH, kept in option string 11 of the shared block: eight "Y"/"N"
// letters (TL ID DT PL MR LR BD MN) and the 16-bit data area width DW in bytes 9-10.
#pragma once

#include <string>

#include "common/frame/program.h"

namespace tav::tavdesch {

inline constexpr int kOptionEntry = 11;
// The column image is 60 characters, so a box's data area is at most 55 wide.
inline constexpr int kMaxDataWidth = 55;

struct ChartOptions {
  int DW = 15;
  bool TL = true;   // two lines for the name
  bool ID = false;  // ID numbers
  bool DT = true;   // dates
  bool PL = true;   // places
  bool MR = true;   // marriages
  bool LR = false;  // line reference numbers
  bool BD = true;   // nesting
  bool MN = true;   // continuous forms
};

// The options of the block's string (missing or other letters read as the initial values).
ChartOptions load_chart_options(const Context& ctx);
void store_chart_options(Context& ctx, const ChartOptions& options);
// The eight letters in order TL ID DT PL MR LR BD MN.
std::string option_letters(const ChartOptions& options);
// Takes letter i (0-7) when it is "Y" or "N"; other characters leave the option as it was.
void take_letter(ChartOptions* options, int i, char c);
// DW as the chart uses it: 1 ... kMaxDataWidth.
int usable_width(const ChartOptions& options);

}  // namespace tav::tavdesch
