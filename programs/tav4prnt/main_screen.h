// The main screen of TAV4PRNT: the file fields (name file and index reference file), the
// printer panel, what the reference file holds, and the function keys.
#pragma once

#include <string>

#include "common/frame/panels.h"
#include "common/frame/program.h"

namespace tav::tav4prnt {

struct ScreenState {
  PrinterPanelValues printer;  // fmargin and foffset, kept while the program runs
  // The reference file as checked quietly: its date (blank when it cannot be used),
  // entries and last page.
  std::string created;
  int entries = 0;
  int last_page = 0;
};

void draw_main_screen(Context& ctx, const ScreenState& state);
void show_reference_info(Context& ctx, const ScreenState& state);
// Redraws the label "F<n>" of a menu line, highlighted while its key is served.
void mark_key(Context& ctx, int n, bool served);
// F1: the file fields; false after Escape.
bool edit_files(Context& ctx);

}  // namespace tav::tav4prnt
