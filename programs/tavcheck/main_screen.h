// The main screen of the data validation: the title, the file and printer panels, the
// function keys, and in the right half either the options panel (each option's key
// highlighted when it is on, with its error count of the last validation beside it) or the
// parameters panel. F3 toggles options there, F4 edits the parameters.
#pragma once

#include "common/frame/panels.h"
#include "common/frame/program.h"
#include "programs/tavcheck/parameters.h"

namespace tav::tavcheck {

enum class RightPanel { kOptionsPanel, kParametersPanel };

// The program's state kept between screens.
struct ScreenState {
  Parameters p;
  RightPanel right = RightPanel::kOptionsPanel;
  PrinterPanelValues printer;  // the margin of printer and file reports (no offset here)
};

// The editor's cells of slot 6 (the highlighted option keys) are not fields.
EditorOptions editor_options();

// Draws the whole screen inside the frame with the block's values.
void draw_main_screen(Context& ctx, const ScreenState& s);
void show_options_panel(Context& ctx, const Parameters& p);
void show_parameters_panel(Context& ctx, const Parameters& p);
// An option's error count at row 12 + option, column 42, five columns; blank for -1.
void show_option_count(Context& ctx, int option, int count);

// F1: the file panel; true when the name file changed.
bool edit_file_names(Context& ctx);
// F3: toggles options until Enter or Escape, then stores the string in entry 12.
void edit_options(Context& ctx, ScreenState& s);
// F4: the parameters panel with F1 End, F2 SAVE, F3 LOAD; Escape leaves without storing.
void edit_parameters(Context& ctx, ScreenState& s);

}  // namespace tav::tavcheck
