// The main screen of TAVEXORG: the file fields (the name, miscellaneous and descendant work
// files and the outline file), what the descendant work file holds, and the function keys.
#pragma once

#include <string>

#include "common/frame/program.h"
#include "common/relatives/work_file_format.h"

namespace tav::tavexorg {

struct ScreenState {
  std::string OFS;  // the outline file's name, 14 characters; kept while the program runs
  int BRID = 0;
  rel::WorkCounts counts;
  std::string name;  // the base's name
};

// "A:DESCHART.ORG" on the drive of the descendant work file's name when that name has one.
std::string default_outline_name(std::string_view work_name);

void draw_main_screen(Context& ctx, const ScreenState& state);
// The BRID, counts and name fields only.
void show_work_info(Context& ctx, const ScreenState& state);
// Redraws the label "F<n>" of a menu line, highlighted while its key is served.
void mark_key(Context& ctx, int n, bool served);
// F1: the file fields; NFS, MFS and DFS go to the file-name table, OFS to the state. False
// after Escape.
bool edit_files(Context& ctx, ScreenState* state);

}  // namespace tav::tavexorg
