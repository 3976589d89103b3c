/*
 * Draws the main screen from fixed layout tables and lets parts of it be edited in place. The
 * tables supply labels and blank fields, over which the values are written from ScreenState or,
 * for the chart options, from the stored options. The edit functions read typed text back from the
 * screen itself, so the tables, the edit areas and the row and column constants have to agree.
 * After Escape the generation limit and the options are written again from their kept values,
 * replacing whatever was typed.
 */
#include "programs/tavdesch/main_screen.h"

#include <array>
#include <vector>

#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "common/frame/status_line.h"
#include "common/platform/concat.h"
#include "common/relatives/work_screen.h"
#include "programs/tavdesch/chart_options.h"

namespace tav::tavdesch {

namespace {

constexpr std::string_view kFileBlank = "              ";
constexpr int kLimitRow = 9;
constexpr int kBaseRow = 11;
constexpr int kBaseColumn = 24;
constexpr int kNameRow = 12;

// The items with a name are fields whose blank text reserves their width; the others are plain
// labels. The rows given as constants are also used by the functions that write or read those
// fields.
constexpr LayoutItem kTop[] = {
    {.slot = 6, .row = 3, .column = 0, .text = "* * *  Descendant CHART Program  * * *"},
    {.slot = 6, .row = 5, .column = 5, .text = "FILE Parameters:"},
    {.slot = 1, .row = 6, .column = 8, .text = "NAME FILE:"},
    {.slot = 8, .row = 6, .column = 19, .name = "NFS", .text = kFileBlank},
    {.slot = 1, .row = 7, .column = 8, .text = "MISC FILE:"},
    {.slot = 8, .row = 7, .column = 19, .name = "MFS", .text = kFileBlank},
    {.slot = 1, .row = 8, .column = 8, .text = "REFERENCE:"},
    {.slot = 8, .row = 8, .column = 19, .name = "REF", .text = kFileBlank},
    {.slot = 1, .row = kLimitRow, .column = 8, .text = "MAX GEN #:"},
    {.slot = 9, .row = kLimitRow, .column = 19, .name = "DGLMAX", .text = "   "},
    {.slot = 1, .row = kBaseRow, .column = 8, .text = "BASE RECORD ID:"},
    {.slot = 4, .row = kBaseRow, .column = kBaseColumn, .name = "BRID", .text = "    "},
    {.slot = 1, .row = kNameRow, .column = 18, .text = "Name:"},
};

constexpr LayoutItem kMenu[] = {
    {.slot = 6, .row = 14, .column = 8, .text = "PRESS Function Key for desired option"},
    {.slot = 1, .row = 15, .column = 11, .text = "F1  Change FILE Parameters"},
    {.slot = 1, .row = 16, .column = 11, .text = "F2  Change PRINTER Parameters"},
    {.slot = 1, .row = 17, .column = 11, .text = "F3  Identify BASE Record"},
    {.slot = 1, .row = 18, .column = 11, .text = "F4  Print DESCENDANT Chart"},
    {.slot = 1, .row = 19, .column = 11, .text = "F5  Change CHART OPTIONs"},
    {.slot = 1, .row = 21, .column = 11, .text = "F9  RETURN to MAIN MENU"},
};

// The options block: DW, then the eight letters in the order of the option string.
constexpr LayoutItem kOptions[] = {
    {.slot = 6, .row = 14, .column = 55, .text = "Chart Options"},
    {.slot = 1, .row = 15, .column = 50, .text = "Data Area Width"},
    {.slot = 1, .row = 16, .column = 50, .text = "Two Lines for Name"},
    {.slot = 1, .row = 17, .column = 50, .text = "Show ID Numbers"},
    {.slot = 1, .row = 18, .column = 50, .text = "Show DATEs"},
    {.slot = 1, .row = 19, .column = 50, .text = "Show PLACEs"},
    {.slot = 1, .row = 20, .column = 50, .text = "Show MARRIAGEs"},
    {.slot = 1, .row = 21, .column = 50, .text = "Show Line Ref Numbers"},
    {.slot = 1, .row = 22, .column = 50, .text = "Allow Nesting"},
    {.slot = 1, .row = 23, .column = 50, .text = "Continuous Forms"},
    {.slot = 9, .row = 15, .column = 73, .name = "DW", .text = "  "},
    {.slot = 8, .row = 16, .column = 74, .name = "TL", .text = " "},
    {.slot = 8, .row = 17, .column = 74, .name = "ID", .text = " "},
    {.slot = 8, .row = 18, .column = 74, .name = "DT", .text = " "},
    {.slot = 8, .row = 19, .column = 74, .name = "PL", .text = " "},
    {.slot = 8, .row = 20, .column = 74, .name = "MR", .text = " "},
    {.slot = 8, .row = 21, .column = 74, .name = "LR", .text = " "},
    {.slot = 8, .row = 22, .column = 74, .name = "BD", .text = " "},
    {.slot = 8, .row = 23, .column = 74, .name = "MN", .text = " "},
};
// Row 15 uses both columns for the two-digit width, while rows 16 to 23 use only column 74 for a
// letter. A field moved in kOptions must stay inside this area to remain editable.
constexpr EditArea kOptionsArea{15, 23, 73, 74};

constexpr FileField kFields[] = {
    {"NFS", fn::kNameFile}, {"MFS", fn::kMiscFile}, {"REF", fn::kReferenceFile}};

// The edit area reaches down to kLimitRow, so the generation limit is edited together with the
// file names. It is not in kFields, which is why edit_files reads it and show_limit writes it
// separately.
const FilePanel& file_panel() {
  static const FilePanel panel{kTop, kFields, EditArea{6, kLimitRow, 19, 32}, 6, 19};
  return panel;
}

void show_limit(Context& ctx, const ScreenState& s) {
  set_field(ctx, kLimitRow, 19, 3, slot::kNumericField, rel::number_using(s.DGLMAX, 3));
}

// The values are matched to the named items of kOptions by position, so the width comes first and
// the letters follow in the order option_letters gives them.
void show_options(Context& ctx, const ChartOptions& o) {
  std::vector<std::string> values = {rel::number_using(o.DW, 2)};
  for (char c : option_letters(o)) values.emplace_back(1, c);
  write_values(ctx, kOptions, values);
  set_slot(ctx, slot::kText);
}

}  // namespace

void show_base(Context& ctx, const ScreenState& s) {
  set_field(ctx, kBaseRow, kBaseColumn, 4, slot::kNumericData, rel::number_using(s.BRID, 4));
  set_field(ctx, kNameRow, kBaseColumn, db::kNameWidth, slot::kData, s.NAME);
  set_slot(ctx, slot::kText);
}

// The layouts must be drawn before the values, because their blank field texts would otherwise
// wipe them out. The options are loaded afresh here since ScreenState does not hold them.
void draw_main_screen(Context& ctx, const ScreenState& s) {
  draw_frame(ctx, 1, 1);
  clear_frame_interior(ctx, 1, 1);
  draw_layout(ctx, kTop);
  draw_layout(ctx, printer_panel(PrinterPanelForm::kStandard));
  draw_layout(ctx, kMenu);
  draw_layout(ctx, kOptions);
  show_file_panel(ctx, file_panel());
  show_limit(ctx, s);
  show_printer_panel(ctx, PrinterPanelForm::kStandard, s.printer);
  show_base(ctx, s);
  show_options(ctx, load_chart_options(ctx));
  clear_status(ctx);
}

void mark_key(Context& ctx, int n, bool served) {
  // F1 to F5 stand on consecutive rows, so F3 gives 14 + 3 = 17. F9 is set apart on row 21 and
  // needs its own case.
  const int row = n == 9 ? 21 : 14 + n;
  set_slot(ctx, served ? slot::kHilite : slot::kText);
  ctx.console.screen().write_at(row, 11, concat("F", std::to_string(n)));
  set_slot(ctx, slot::kText);
}

bool edit_files(Context& ctx, ScreenState* s) {
  const FilePanelEdit edit = edit_file_panel(ctx, file_panel());
  if (!edit.key.is_char(keys::kEscape)) {
    // The field has to be read before show_limit below overwrites it. After Escape DGLMAX is
    // unchanged, so the same call puts the old number back.
    s->DGLMAX = field_number(read_field(ctx, kLimitRow, 19, 3));
  }
  show_limit(ctx, *s);
  return !edit.key.is_char(keys::kEscape);
}

void edit_chart_options(Context& ctx) {
  constexpr std::string_view kPrompt = "Change CHART OPTIONS, then Press F1";
  show_status(ctx, centred_column(kPrompt), kPrompt);
  int row = kOptionsArea.top, col = 73;
  Key key;
  for (;;) {
    // Any other key that ends the editing sounds the tone and editing resumes where the cursor
    // stands. If the cursor has left the rows of the block, it goes back to the width field.
    key = edit_fields(ctx, kOptionsArea, row, col);
    if (key.is_char(keys::kEscape) || key.function_number() == 1) break;
    error_tone(ctx);
    row = ctx.console.screen().cursor_row();
    col = ctx.console.screen().cursor_col();
    if (row < kOptionsArea.top || row > kOptionsArea.bottom) row = kOptionsArea.top, col = 73;
  }
  clear_status(ctx);
  // Starting from the stored options means that a value not read back keeps its stored setting,
  // and that after Escape the final show_options restores the screen.
  ChartOptions o = load_chart_options(ctx);
  if (key.function_number() == 1) {
    const std::vector<std::string> v = read_values(ctx, kOptions);
    if (!v.empty()) o.DW = field_number(v[0]);
    // Element 0 is the width, so element i is letter i - 1: v[1] sets letter 0 (TL) and v[8] sets
    // letter 7 (MN). An empty value is passed on as a blank.
    for (size_t i = 1; i < v.size() && i <= 8; ++i) {
      take_letter(&o, static_cast<int>(i) - 1, v[i].empty() ? ' ' : v[i][0]);
    }
    store_chart_options(ctx, o);
  }
  show_options(ctx, o);
}

}  // namespace tav::tavdesch
