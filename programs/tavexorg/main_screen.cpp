/*
 * Draws the main screen of the export program and handles the editing of its file names. The
 * layout tables give the labels and blank fields, over which the file names, the outline name and
 * the workfile figures are then written. The outline name lies inside the file panel's edit area
 * but is kept in ScreenState, so this code shows it and reads it back itself.
 */
#include "programs/tavexorg/main_screen.h"

#include <array>

#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "common/frame/panels.h"
#include "common/frame/status_line.h"
#include "common/platform/concat.h"
#include "common/relatives/work_screen.h"

namespace tav::tavexorg {

namespace {

constexpr std::string_view kFileBlank = "              ";
constexpr int kOutlineRow = 9;
constexpr int kFileColumn = 19;
constexpr int kInfoRow = 12;
constexpr int kNameRow = 13;
constexpr int kNameColumn = 23;

constexpr LayoutItem kTop[] = {
    {.slot = 6, .row = 3, .column = 0, .text = "* * *  ORGCHART Export Program  * * *"},
    {.slot = 6, .row = 5, .column = 5, .text = "FILE Parameters:"},
    {.slot = 1, .row = 6, .column = 8, .text = "NAME FILE:"},
    {.slot = 8, .row = 6, .column = kFileColumn, .name = "NFS", .text = kFileBlank},
    {.slot = 1, .row = 7, .column = 8, .text = "MISC FILE:"},
    {.slot = 8, .row = 7, .column = kFileColumn, .name = "MFS", .text = kFileBlank},
    {.slot = 1, .row = 8, .column = 8, .text = "DESC WORK:"},
    {.slot = 8, .row = 8, .column = kFileColumn, .name = "DFS", .text = kFileBlank},
    {.slot = 1, .row = kOutlineRow, .column = 8, .text = "ORG  WORK:"},
    {.slot = 8, .row = kOutlineRow, .column = kFileColumn, .name = "OFS", .text = kFileBlank},
    {.slot = 6, .row = 11, .column = 0, .text = "Descendant Workfile Information:"},
    {.slot = 1,
     .row = kInfoRow,
     .column = 7,
     .text = "BASE RECORD ID:       # GENERATIONS=       # DESCENDANTS RECORDED="},
    {.slot = 1, .row = kNameRow, .column = 17, .text = "Name:"},
};

// The information values: BRID "####", DMAXLV "###", RCNT "####".
struct InfoValue {
  int column;
  int width;
};
constexpr std::array<InfoValue, 3> kInfo = {{{23, 4}, {43, 3}, {73, 4}}};

constexpr LayoutItem kMenu[] = {
    {.slot = 6, .row = 15, .column = 8, .text = "PRESS Function Key for desired option"},
    {.slot = 1, .row = 16, .column = 11, .text = "F1  Change FILE Parameters"},
    {.slot = 1, .row = 17, .column = 11, .text = "F3  Create ORG Workfile"},
    {.slot = 1, .row = 18, .column = 11, .text = "F4  List CHART Workfile"},
    {.slot = 1, .row = 19, .column = 11, .text = "F8  EXIT to DOS (DOS 3.0 or Later)"},
    {.slot = 1, .row = 21, .column = 11, .text = "F9  RETURN to MAIN MENU"},
};

constexpr FileField kFields[] = {
    {"NFS", fn::kNameFile}, {"MFS", fn::kMiscFile}, {"DFS", fn::kDescendantWork}};

// The area covers rows 6 to 9, one row more than kFields names, so the outline name can be typed
// in the same edit.
const FilePanel& file_panel() {
  static const FilePanel panel{kTop, kFields, EditArea{6, kOutlineRow, kFileColumn, 32}, 6,
                               kFileColumn};
  return panel;
}

void show_outline_name(Context& ctx, const ScreenState& s) {
  set_field(ctx, kOutlineRow, kFileColumn, 14, slot::kUpperField, s.OFS);
}

}  // namespace

// Takes the drive letter from the character before the first colon: "B:WORK.DAT" gives
// "B:DESCHART.ORG". Without a colon, or with one at the very start, the drive stays A.
std::string default_outline_name(std::string_view work_name) {
  std::string name = "A:DESCHART.ORG";
  const size_t colon = work_name.find(':');
  if (colon != std::string_view::npos && colon > 0) name[0] = work_name[colon - 1];
  return name;
}

void show_work_info(Context& ctx, const ScreenState& s) {
  // The order must follow kInfo, which supplies the column and width for the value at the same
  // index.
  const int values[3] = {s.BRID, s.counts.DMAXLV, s.counts.RCNT};
  for (size_t i = 0; i < kInfo.size(); ++i) {
    set_field(ctx, kInfoRow, kInfo[i].column, kInfo[i].width, slot::kNumericData,
              rel::number_using(values[i], kInfo[i].width));
  }
  set_field(ctx, kNameRow, kNameColumn, db::kNameWidth, slot::kData, s.name);
  set_slot(ctx, slot::kText);
}

// The values go on after the layouts, whose blank fields would otherwise cover them.
void draw_main_screen(Context& ctx, const ScreenState& s) {
  draw_frame(ctx, 1, 1);
  clear_frame_interior(ctx, 1, 1);
  draw_layout(ctx, kTop);
  draw_layout(ctx, kMenu);
  show_file_panel(ctx, file_panel());
  show_outline_name(ctx, s);
  show_work_info(ctx, s);
  clear_status(ctx);
}

void mark_key(Context& ctx, int n, bool served) {
  // The menu has no F2, so F1 is on row 16 while F3 and F4 follow from 15 + n - 1 as rows 17 and
  // 18. F8 and F9 do not fit that formula and have fixed rows.
  const int row = n == 9 ? 21 : n == 8 ? 19 : 15 + (n == 1 ? 1 : n - 1);
  set_slot(ctx, served ? slot::kHilite : slot::kText);
  ctx.console.screen().write_at(row, 11, concat("F", std::to_string(n)));
  set_slot(ctx, slot::kText);
}

bool edit_files(Context& ctx, ScreenState* s) {
  const FilePanelEdit edit = edit_file_panel(ctx, file_panel());
  if (edit.key.is_char(keys::kEscape)) {
    // OFS is still unchanged here, so showing it replaces any text typed before Escape.
    show_outline_name(ctx, *s);
    return false;
  }
  // The field is read before it is shown again, since showing it first would put the old name over
  // the typed one.
  s->OFS = read_field(ctx, kOutlineRow, kFileColumn, 14);
  show_outline_name(ctx, *s);
  return true;
}

}  // namespace tav::tavexorg
