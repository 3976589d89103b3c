// The main screen of TAVRELAT, one form per report kind: the file fields and generation
// limits, the printer panel, the work-file information, the function keys and the report
// options panel. F1 and F5 edit in place.
#pragma once

#include <string>

#include "common/frame/program.h"
#include "common/relatives/work_file_format.h"
#include "programs/tavrelat/report_options.h"

namespace tav::tavrelat {

// What the screen shows of the current work file, and the limits of the next build.
struct ScreenState {
  WorkKind kind = WorkKind::kRelative;
  int BRID = 0;
  rel::WorkCounts counts;
  std::string name;  // the base's name
  int AGLMAX = 50;
  int DGLMAX = 50;
  int offset = 0;               // `foffset`
  int first_page_to_print = 0;  // the last answer to "Enter First Page to Print="
};

// "ANCESTOR", "DESCENDANT" or "RELATIVE".
const char* kind_name(WorkKind kind);
// The default limits of a kind: 50 and 50, the other direction 0.
void set_default_limits(ScreenState* state);

void draw_main_screen(Context& ctx, const ScreenState& state);
// The BRID, counts and name fields only.
void show_work_info(Context& ctx, const ScreenState& state);
// The options panel's values.
void show_options(Context& ctx, const ReportOptions& options);
// Redraws the label "F<n>" of a menu line, highlighted while its key is served.
void mark_key(Context& ctx, int n, bool served);

// F1: the file names and the limits; false after Escape.
bool edit_files(Context& ctx, ScreenState* state);
// F5: the options panel; the values taken are those allowed, BLIN as typed.
void edit_options(Context& ctx, WorkKind kind);

}  // namespace tav::tavrelat
