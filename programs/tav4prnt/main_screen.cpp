/*
 * Draws the index program's main screen from fixed layout tables and fills in the changing values.
 * Labels and empty fields come from the tables; file names, printer settings and reference
 * information are written over them afterwards. The information row and a single key label can
 * also be redrawn alone. Value positions and mark_key repeat rows and columns of the tables, so
 * these must change together.
 */
#include "programs/tav4prnt/main_screen.h"

#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "common/frame/status_line.h"
#include "common/platform/concat.h"
#include "common/report/line_image.h"

namespace tav::tav4prnt {

namespace {

constexpr int kFileColumn = 19;
constexpr int kInfoRow = 12;

constexpr LayoutItem kTop[] = {
    {.slot = 6, .row = 3, .column = 0, .text = "* * *  Report INDEX Program  * * *"},
    {.slot = 6, .row = 5, .column = 5, .text = "FILE Parameters:"},
    {.slot = 1, .row = 6, .column = 8, .text = "NAME FILE:"},
    {.slot = 8, .row = 6, .column = kFileColumn, .name = "NFS", .text = "              "},
    {.slot = 1, .row = 7, .column = 8, .text = "REFERENCE:"},
    {.slot = 8, .row = 7, .column = kFileColumn, .name = "REF", .text = "              "},
    {.slot = 6, .row = 11, .column = 0, .text = "Reference File Information:"},
    {.slot = 1,
     .row = kInfoRow,
     .column = 7,
     .text = "CREATED:                 # ENTRIES=          LAST PAGE="},
};

// The information values: the date, the entries and the last page.
struct InfoValue {
  int column;
  int width;
};
// Columns are screen columns, not positions in the label text: "CREATED:" fills columns 7 to 14,
// and the date takes 16 to 26.
constexpr InfoValue kCreated{16, 11};
constexpr InfoValue kEntries{42, 5};
constexpr InfoValue kLastPage{63, 5};

constexpr LayoutItem kMenu[] = {
    {.slot = 6, .row = 15, .column = 8, .text = "PRESS Function Key for desired option"},
    {.slot = 1, .row = 16, .column = 11, .text = "F1  Change FILE Parameters"},
    {.slot = 1, .row = 17, .column = 11, .text = "F2  Change PRINTER Parameters"},
    {.slot = 1, .row = 18, .column = 11, .text = "F4  Print INDEX from REFERENCE File"},
    {.slot = 1, .row = 20, .column = 11, .text = "F9  RETURN to MAIN MENU"},
};

constexpr FileField kFields[] = {{"NFS", fn::kNameFile}, {"REF", fn::kReferenceFile}};

const FilePanel& file_panel() {
  static const FilePanel panel{kTop, kFields, EditArea{6, 7, kFileColumn, kFileColumn + 13}, 6,
                               kFileColumn};
  return panel;
}

}  // namespace

void show_reference_info(Context& ctx, const ScreenState& s) {
  // An empty date stands for an unusable file. The counts are then written as blanks, not as 0,
  // which also wipes the numbers of a file shown before.
  const bool known = !s.created.empty();
  set_field(ctx, kInfoRow, kCreated.column, kCreated.width, slot::kData, s.created);
  set_field(ctx, kInfoRow, kEntries.column, kEntries.width, slot::kNumericData,
            known ? right_aligned(s.entries, kEntries.width) : "");
  set_field(ctx, kInfoRow, kLastPage.column, kLastPage.width, slot::kNumericData,
            known ? right_aligned(s.last_page, kLastPage.width) : "");
  set_slot(ctx, slot::kText);
}

void draw_main_screen(Context& ctx, const ScreenState& s) {
  draw_frame(ctx, 1, 1);
  clear_frame_interior(ctx, 1, 1);
  // The layouts must come before the values: kTop draws its two file fields as blanks and would
  // wipe out the names if drawn later.
  draw_layout(ctx, kTop);
  draw_layout(ctx, printer_panel(PrinterPanelForm::kStandard));
  draw_layout(ctx, kMenu);
  show_file_panel(ctx, file_panel());
  show_printer_panel(ctx, PrinterPanelForm::kStandard, s.printer);
  show_reference_info(ctx, s);
  clear_status(ctx);
}

void mark_key(Context& ctx, int n, bool served) {
  // 15 + n puts F1 and F2 on rows 16 and 17; the gaps in kMenu put F4 on 18 and F9 on 20.
  const int row = n == 9 ? 20 : n == 4 ? 18 : 15 + n;
  set_slot(ctx, served ? slot::kHilite : slot::kText);
  ctx.console.screen().write_at(row, 11, concat("F", std::to_string(n)));
  set_slot(ctx, slot::kText);
}

bool edit_files(Context& ctx) {
  return !edit_file_panel(ctx, file_panel()).key.is_char(keys::kEscape);
}

}  // namespace tav::tav4prnt
