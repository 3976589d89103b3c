/*
 * Draws the main screen of the validation and lets the user edit the three file names on it.
 * file_line_of turns each opened file into the values of its line, and draw_main_screen puts them
 * on the screen together with the names held in the block. edit_file_names works on the fields of
 * the drawn screen and copies them to the block only on acceptance, so the screen has to be drawn
 * first.
 */
#include "programs/tavvalid/main_screen.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "common/frame/status_line.h"
#include "common/report/line_image.h"
#include "programs/tavvalid/record_fields.h"

namespace tav::tavvalid {

namespace {

constexpr int kNameColumn = 19;
constexpr int kNameWidth = 14;
// The NAME, ADDR and MISC lines of kMainScreen stand on rows 6, 7 and 8; the editor and the
// read-back count on from this row.
constexpr int kFirstFileRow = 6;

// The main screen. Its named items are, in order, the three file names (fields) and the
// value displays of each file line: update date, record count, and free count (ADDR, MISC).
constexpr LayoutItem kMainScreen[] = {
    {.slot = 6, .row = 3, .column = 0, .text = "* * *  Pointer Validation Program  * * *"},
    {.slot = 1,
     .row = 5,
     .column = 5,
     .text = "FILE Names:                      Update    Recs  Free"},
    {.slot = 1, .row = 6, .column = 5, .text = "NAME FILE:"},
    {.slot = 1, .row = 7, .column = 5, .text = "ADDR FILE:"},
    {.slot = 1, .row = 8, .column = 5, .text = "MISC FILE:"},
    {.slot = 8, .row = 6, .column = kNameColumn, .name = "NFS", .text = "              "},
    {.slot = 8, .row = 7, .column = kNameColumn, .name = "AFS", .text = "              "},
    {.slot = 8, .row = 8, .column = kNameColumn, .name = "MFS", .text = "              "},
    {.slot = 2, .row = 6, .column = 36, .name = "NDATE", .text = "          "},
    {.slot = 2, .row = 6, .column = 47, .name = "NRECS", .text = "     "},
    {.slot = 2, .row = 7, .column = 36, .name = "ADATE", .text = "          "},
    {.slot = 2, .row = 7, .column = 47, .name = "ARECS", .text = "     "},
    {.slot = 2, .row = 7, .column = 54, .name = "AFREE", .text = "    "},
    {.slot = 2, .row = 8, .column = 36, .name = "MDATE", .text = "          "},
    {.slot = 2, .row = 8, .column = 47, .name = "MRECS", .text = "     "},
    {.slot = 2, .row = 8, .column = 54, .name = "MFREE", .text = "    "},
    {.slot = 1, .row = 11, .column = 0, .text = "PRESS Function Key for desired option"},
    {.slot = 1, .row = 12, .column = 22, .text = "F1  Change File Names"},
    {.slot = 1, .row = 13, .column = 22, .text = "F2  VALIDATE Family File Pointers"},
    {.slot = 1, .row = 15, .column = 22, .text = "F9  RETURN to MAIN MENU"},
};

// Entry k belongs to the field on row kFirstFileRow + k.
constexpr int kFileEntries[3] = {fn::kNameFile, fn::kAddressFile, fn::kMiscFile};

}  // namespace

FileLine file_line_of(const OpenedFile& f) {
  if (!f.available()) return {};
  // Shows the COUNT stored in the header, not f.count, which may have been cut to the file's size.
  return {true, f.header_int(hdr::kUpdateYear), f.header_int(hdr::kUpdateMonthDay),
          f.header_int(hdr::kCount), f.header_int(hdr::kFreeCount)};
}

std::string update_date_text(int year, int mmdd) {
  // Only when both are 0; a year of 0 with a month and day is still printed as 0000.
  if (year == 0 && mmdd == 0) return "  -  -    ";
  char text[64];
  // The month and day share one number: 704 splits into 704 / 100 = 7 and 704 % 100 = 4, so with
  // 1991 the text is "07-04-1991".
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", mmdd / 100, mmdd % 100, year);
  std::string s(text);
  // Keeps the text at the 10 columns of the date field even if odd header values print wider.
  s.resize(10, ' ');
  return s;
}

void draw_main_screen(Context& ctx, const std::array<FileLine, 3>& lines) {
  draw_frame(ctx, 1, 1);
  clear_frame_interior(ctx, 1, 1);
  draw_layout(ctx, kMainScreen);
  // Matched to the named items of kMainScreen by position: three names, then date and count for
  // NAME, and date, count and free count for ADDR and MISC, 11 in all.
  std::vector<std::string> values;
  for (int entry : kFileEntries) values.push_back(ctx.block.file_names[entry]);
  for (int k = 0; k < 3; ++k) {
    const FileLine& l = lines[k];
    // An unavailable file still adds empty strings; leaving them out would move the later values
    // into the wrong fields.
    values.push_back(l.available ? update_date_text(l.update_year, l.update_mmdd) : "");
    values.push_back(l.available ? right_aligned(l.count, 5) : "");
    if (k > 0) values.push_back(l.available ? right_aligned(l.free_count, 4) : "");
  }
  write_values(ctx, kMainScreen, values);
  set_slot(ctx, slot::kText);
  clear_status(ctx);
}

bool edit_file_names(Context& ctx) {
  show_status(ctx, centred_column("Change FILE Names, then Press F1"),
              "Change FILE Names, then Press F1");
  // Rows 6 to 8, columns 19 to 32, both ends included.
  const EditArea area{kFirstFileRow, kFirstFileRow + 2, kNameColumn, kNameColumn + kNameWidth - 1};
  int row = kFirstFileRow;
  int col = kNameColumn;
  for (;;) {
    Key key = edit_fields(ctx, area, row, col);
    // Leaves before anything is stored, so the block keeps its old names.
    if (key.is_char(keys::kEscape)) {
      clear_status(ctx);
      return false;
    }
    if (key.function_number() == 1) break;
    // Any other key that ends the editing sounds the tone and resumes at the start of the line the
    // cursor is on, or at the first line if it is outside the three.
    error_tone(ctx);
    row = ctx.console.screen().cursor_row();
    col = kNameColumn;
    if (row < area.top || row > area.bottom) row = area.top;
  }
  for (int k = 0; k < 3; ++k) {
    ctx.block.file_names[kFileEntries[k]] =
        read_field(ctx, kFirstFileRow + k, kNameColumn, kNameWidth);
  }
  clear_status(ctx);
  return true;
}

}  // namespace tav::tavvalid
