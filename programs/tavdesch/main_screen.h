// The main screen of TAVDESCH: the file fields and DGLMAX, the printer panel, the base
// person, the function keys and the chart options block. F1, F2 and F5 edit in place.
#pragma once

#include <string>

#include "common/frame/panels.h"
#include "common/frame/program.h"

namespace tav::tavdesch {

struct ScreenState {
  int DGLMAX = 99;
  int BRID = 0;
  std::string NAME;
  PrinterPanelValues printer;  // fmargin and foffset, kept while the program runs
  int start_line = 0;          // the last answer to "Enter Starting Line #:"
};

void draw_main_screen(Context& ctx, const ScreenState& state);
void show_base(Context& ctx, const ScreenState& state);
void mark_key(Context& ctx, int n, bool served);
// F1: the file names and DGLMAX; false after Escape.
bool edit_files(Context& ctx, ScreenState* state);
// F5: the chart options block; taken on F1, nothing on Escape.
void edit_chart_options(Context& ctx);

}  // namespace tav::tavdesch
