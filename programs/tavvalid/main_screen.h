// The main screen of the pointer validation: the title, the three file lines (name, update
// date, record count, free count) and the function keys; F1 edits the file names in place.
#pragma once

#include <array>

#include "common/frame/program.h"
#include "programs/tavvalid/database_files.h"

namespace tav::tavvalid {

// What the file lines show of one file; nothing for a file that is not available.
struct FileLine {
  bool available = false;
  int update_year = 0;
  int update_mmdd = 0;
  int count = 0;
  int free_count = 0;
};
FileLine file_line_of(const OpenedFile& f);

// Draws the screen inside the frame with the block's file names and the given file lines.
void draw_main_screen(Context& ctx, const std::array<FileLine, 3>& lines);
// The update date as "MM-DD-YYYY" in the pattern "  -  -    " (the pattern when both are 0).
std::string update_date_text(int year, int mmdd);
// Edits the three file names; true (and the names stored in entries 2 to 4) when the user
// accepted them with F1, false after Escape.
bool edit_file_names(Context& ctx);

}  // namespace tav::tavvalid
