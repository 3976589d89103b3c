/*
 * Draws the main screen for one report kind and edits its file fields, limits and options in
 * place. Constant tables hold the labels and field positions, and the show and edit functions
 * repeat some of those positions, so moving a field means changing both. The kind, less one, picks
 * the row of kForms and the FilePanel. Drawing goes from the frame to labels and blank fields,
 * then to the values, since later writes cover earlier ones. Typed limits and options stay on the
 * screen until edit_files reads them into ScreenState or edit_options reads them into the stored
 * options.
 */
#include "programs/tavrelat/main_screen.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "common/frame/panels.h"
#include "common/frame/status_line.h"
#include "common/platform/concat.h"
#include "common/relatives/work_screen.h"

namespace tav::tavrelat {

namespace {

constexpr std::string_view kFileBlank = "              ";
// Shared by the layout, the edit area and the code that writes and reads the limits, so the row
// can be moved here alone.
constexpr int kLimitRow = 10;

// The file fields and limits of one kind, then the information line.
struct KindForm {
  std::string_view title;
  // Names both the layout item in top_items and the FileField in FileTables; taking both from here
  // keeps the two in step.
  std::string_view work_field;
  int work_entry;
  std::string_view info_heading;
  std::string_view info_line;
  int info_column;
  std::string_view name_label_text;
  int name_label_column;
  // The three values of the information line: name, column, width.
  std::array<LayoutItem, 3> values;
  // Leaves one blank after the label: "Name:" at column 15 ends at 19, so the ancestor name starts
  // at 21.
  int name_column;
};

// The blanks also carry the field width, which show_number takes back from the length of the text.
// The literal has four blanks, so a width above 4 would still give a field of 4.
constexpr LayoutItem value(std::string_view name, int column, int width) {
  return {.slot = 4,
          .row = 12,
          .column = column,
          .name = name,
          .text = std::string_view("    ").substr(0, static_cast<size_t>(width))};
}

// Rows stand in the order ancestor, descendant, relative, matching WorkKind values 1 to 3. The
// value columns fit the gaps in info_line: "BASE RECORD ID:" is 15 characters, so from column 5 it
// ends at 19 and BRID starts at 21. Changing a label's length or column means moving its values
// too.
constexpr KindForm kForms[3] = {
    {"* * *  Ancestor Report Program  * * *",
     "AFS",
     fn::kAncestorWork,
     "Workfile Information",
     "BASE RECORD ID:        # GENERATIONS=       # ANCESTORS RECORDED=    ",
     5,
     "Name:",
     15,
     {value("BRID", 21, 4), value("AMAXLV", 43, 3), value("ACNT", 71, 4)},
     21},
    {"* * *  Descendant Report Program  * * *",
     "DFS",
     fn::kDescendantWork,
     "Workfile Information:",
     "BASE RECORD ID:       # GENERATIONS=       # DESCENDANTS RECORDED=",
     7,
     "Name:",
     17,
     {value("BRID", 23, 4), value("DMAXLV", 43, 3), value("RCNT", 73, 4)},
     23},
    {"* * *  Relative Report Program  * * *",
     "RFS",
     fn::kRelativeWork,
     "Workfile Information:",
     "BASE RECORD ID:       Max Anc Lvl=     Max Desc Lvl=     #Relatives=   ",
     4,
     "Name:",
     14,
     {value("BRID", 20, 4), value("AMAXLV", 38, 3), value("DMAXLV", 56, 3)},
     20},
};
// The relative form has a fourth value, which does not fit the three-element array that the forms
// share, so show_work_info writes it separately.
constexpr LayoutItem kRelativeCount = value("RCNT", 72, 4);

// The kind must be 1, 2 or 3; there is no range check before the array is indexed.
const KindForm& form_of(WorkKind kind) {
  return kForms[static_cast<int>(kind) - 1];
}

// F1 to F5 stand on rows 16 to 20 and F9 on row 22, with the labels at column 11. mark_key
// computes the same positions, so the two must change together.
constexpr LayoutItem kMenu[] = {
    {.slot = 6, .row = 15, .column = 8, .text = "PRESS Function Key for desired option"},
    {.slot = 1, .row = 16, .column = 11, .text = "F1  Change FILE Parameters"},
    {.slot = 1, .row = 17, .column = 11, .text = "F2  Change PRINTER Parameters"},
    {.slot = 1, .row = 18, .column = 11, .text = "F3  CREATE Workfile"},
    {.slot = 1, .row = 19, .column = 11, .text = "F4  Print REPORT from Workfile"},
    {.slot = 1, .row = 20, .column = 11, .text = "F5  Change REPORT OPTIONs"},
    {.slot = 1, .row = 22, .column = 11, .text = "F9  RETURN to MAIN MENU"},
};

// The options panel; its named items in the order of the option letters, then BLIN.
constexpr LayoutItem kOptions[] = {
    {.slot = 6, .row = 15, .column = 58, .text = "Report Options"},
    {.slot = 1, .row = 16, .column = 53, .text = "Print ID's:"},
    {.slot = 1, .row = 16, .column = 68, .text = "Sex:"},
    {.slot = 1, .row = 17, .column = 53, .text = " Age/Anniv:"},
    {.slot = 1, .row = 17, .column = 68, .text = "(Y/N/D)"},
    {.slot = 1, .row = 18, .column = 53, .text = "Relations:"},
    {.slot = 1, .row = 18, .column = 68, .text = "(Y/N)"},
    {.slot = 1, .row = 19, .column = 53, .text = "Places:"},
    {.slot = 1, .row = 19, .column = 68, .text = "(Y/N)"},
    {.slot = 1, .row = 20, .column = 53, .text = "Marriage:"},
    {.slot = 1, .row = 20, .column = 68, .text = "(Y/N)"},
    {.slot = 1, .row = 21, .column = 53, .text = "Comments:"},
    {.slot = 1, .row = 21, .column = 68, .text = "(Y/N/A/S)"},
    {.slot = 1, .row = 22, .column = 53, .text = "Page Nos:"},
    {.slot = 1, .row = 22, .column = 66, .text = "Line REF:"},
    {.slot = 1, .row = 23, .column = 53, .text = "First Page Number:"},
    {.slot = 8, .row = 16, .column = 65, .name = "ID", .text = " "},
    {.slot = 8, .row = 16, .column = 73, .name = "SEX", .text = " "},
    {.slot = 8, .row = 17, .column = 65, .name = "AGE", .text = " "},
    {.slot = 8, .row = 18, .column = 65, .name = "REL", .text = " "},
    {.slot = 8, .row = 19, .column = 65, .name = "PLACE", .text = " "},
    {.slot = 8, .row = 20, .column = 65, .name = "MARRY", .text = " "},
    {.slot = 8, .row = 21, .column = 65, .name = "COMM", .text = " "},
    {.slot = 8, .row = 22, .column = 63, .name = "PAGE", .text = " "},
    {.slot = 8, .row = 22, .column = 76, .name = "LINE", .text = " "},
    {.slot = 9, .row = 23, .column = 72, .name = "BLIN", .text = "    "},
};
// Rows 16 to 23 and columns 63 to 76 enclose the value fields, from PAGE at the left edge to LINE
// at the right.
constexpr EditArea kOptionsArea{16, 23, 63, 76};

// The title, file fields, limits and information labels of a kind, as one layout table.
std::vector<LayoutItem> top_items(WorkKind kind) {
  const KindForm& f = form_of(kind);
  std::vector<LayoutItem> items = {
      {.slot = 6, .row = 3, .column = 0, .text = f.title},
      {.slot = 6, .row = 5, .column = 5, .text = "FILE Parameters:"},
      {.slot = 1, .row = 6, .column = 8, .text = "NAME FILE:"},
      {.slot = 8, .row = 6, .column = 19, .name = "NFS", .text = kFileBlank},
      {.slot = 1, .row = 7, .column = 8, .text = "MISC FILE:"},
      {.slot = 8, .row = 7, .column = 19, .name = "MFS", .text = kFileBlank},
      {.slot = 1, .row = 8, .column = 8, .text = "WORK FILE:"},
      {.slot = 8, .row = 8, .column = 19, .name = f.work_field, .text = kFileBlank},
      {.slot = 1, .row = 9, .column = 8, .text = "REFERENCE:"},
      {.slot = 8, .row = 9, .column = 19, .name = "REF", .text = kFileBlank},
  };
  // The relative report follows both directions, so it has two limits of two columns each. The
  // label puts them at 25 and 34: "MAX GL: Ancestor=" is 17 characters from column 8, and 8 + 17 =
  // 25. show_limits and edit_files use the same columns.
  if (kind == WorkKind::kRelative) {
    items.push_back(
        {.slot = 1, .row = kLimitRow, .column = 8, .text = "MAX GL: Ancestor=    Desc="});
    items.push_back({.slot = 9, .row = kLimitRow, .column = 25, .name = "AGLMAX", .text = "  "});
    items.push_back({.slot = 9, .row = kLimitRow, .column = 34, .name = "DGLMAX", .text = "  "});
  } else {
    items.push_back({.slot = 1, .row = kLimitRow, .column = 8, .text = "MAX GEN #:"});
    // A single limit has three columns at 19, in line with the file fields above it. Its name
    // tells which of the two limits it stands for.
    items.push_back({.slot = 9,
                     .row = kLimitRow,
                     .column = 19,
                     .name = kind == WorkKind::kAncestor ? "AGLMAX" : "DGLMAX",
                     .text = "   "});
  }
  items.push_back({.slot = 6, .row = 11, .column = 0, .text = f.info_heading});
  items.push_back({.slot = 1, .row = 12, .column = f.info_column, .text = f.info_line});
  items.push_back({.slot = 1, .row = 13, .column = f.name_label_column, .text = f.name_label_text});
  return items;
}

// The panel of each kind points into its own tables, so they are made in place, once.
struct FileTables {
  // Takes the zero-based table index, so k + 1 gives the WorkKind. The edit area runs from the
  // first file row to the limits row, and its right edge, 35, is the last column of the relative
  // form's second limit.
  explicit FileTables(int k)
      : items(top_items(static_cast<WorkKind>(k + 1))),
        fields{FileField{"NFS", fn::kNameFile}, FileField{"MFS", fn::kMiscFile},
               FileField{kForms[k].work_field, kForms[k].work_entry},
               FileField{"REF", fn::kReferenceFile}},
        panel{items, fields, EditArea{6, kLimitRow, 19, 35}, 6, 19} {}
  // A copied panel would still refer to the items and fields of the object it came from, so
  // copying is ruled out.
  FileTables(const FileTables&) = delete;
  FileTables& operator=(const FileTables&) = delete;

  // Members are initialized in the order declared here. The panel is built from items and fields
  // and so has to stay last.
  std::vector<LayoutItem> items;
  std::array<FileField, 4> fields;
  FilePanel panel;
};

// The first call builds the tables of all three kinds. They are static, so the returned reference
// stays valid after the call.
const FilePanel& file_panel(WorkKind kind) {
  static const FileTables ancestor(0), descendant(1), relative(2);
  const FileTables* tables[3] = {&ancestor, &descendant, &relative};
  return tables[static_cast<int>(kind) - 1]->panel;
}

// A value of the information line; a number wider than its field (a count above 9999) is
// shown whole, into the blanks after it, rather than cut to a wrong figure.
void show_number(Context& ctx, const LayoutItem& item, int n) {
  const int width = static_cast<int>(item.text.size());
  const std::string text = rel::number_using(n, width);
  // The field grows with the text: a count of 12345 in a field of width 4 is written over five
  // columns.
  set_field(ctx, item.row, item.column, std::max(width, static_cast<int>(text.size())), item.slot,
            text);
}

// Writes the limits from the state, which also replaces whatever was typed in the fields.
// edit_files relies on this to undo an edit and to show the numbers as they were understood.
void show_limits(Context& ctx, const ScreenState& s) {
  if (s.kind == WorkKind::kRelative) {
    set_field(ctx, kLimitRow, 25, 2, slot::kNumericField, rel::number_using(s.AGLMAX, 2));
    set_field(ctx, kLimitRow, 34, 2, slot::kNumericField, rel::number_using(s.DGLMAX, 2));
  } else {
    const int limit = s.kind == WorkKind::kAncestor ? s.AGLMAX : s.DGLMAX;
    set_field(ctx, kLimitRow, 19, 3, slot::kNumericField, rel::number_using(limit, 2));
  }
}

}  // namespace

const char* kind_name(WorkKind kind) {
  switch (kind) {
    case WorkKind::kAncestor:
      return "ANCESTOR";
    case WorkKind::kDescendant:
      return "DESCENDANT";
    case WorkKind::kRelative:
      // Leaves the switch for the return below it, so a value outside the three cases also gives a
      // name instead of running off the end of the function.
      break;
  }
  return "RELATIVE";
}

// Reads the kind from the state, so the kind must be set before this call.
void set_default_limits(ScreenState* s) {
  s->AGLMAX = s->kind == WorkKind::kDescendant ? 0 : 50;
  s->DGLMAX = s->kind == WorkKind::kAncestor ? 0 : 50;
}

void show_work_info(Context& ctx, const ScreenState& s) {
  const KindForm& f = form_of(s.kind);
  const rel::WorkCounts& c = s.counts;
  // Rows follow the kinds and columns follow the values array of the form, so a number is matched
  // to its field by position alone.
  const int numbers[3][3] = {
      {s.BRID, c.AMAXLV, c.ACNT}, {s.BRID, c.DMAXLV, c.RCNT}, {s.BRID, c.AMAXLV, c.DMAXLV}};
  const int* n = numbers[static_cast<int>(s.kind) - 1];
  for (int i = 0; i < 3; ++i) {
    const LayoutItem& v = f.values[static_cast<size_t>(i)];
    show_number(ctx, v, n[i]);
  }
  if (s.kind == WorkKind::kRelative) show_number(ctx, kRelativeCount, c.RCNT);
  // The name field runs from its own column through column 78: for the ancestor form that is 79 -
  // 21 = 58 columns.
  set_field(ctx, 13, f.name_column, 79 - f.name_column, slot::kData, s.name);
  set_slot(ctx, slot::kText);
}

void show_options(Context& ctx, const ReportOptions& o) {
  // The order must be that of the named items in kOptions, because no names are passed along with
  // the values. edit_options depends on the same order when it reads them back.
  const std::string values[] = {std::string(1, o.ID),    std::string(1, o.SEX),
                                std::string(1, o.AGE),   std::string(1, o.REL),
                                std::string(1, o.PLACE), std::string(1, o.MARRY),
                                std::string(1, o.COMM),  std::string(1, o.PAGE),
                                std::string(1, o.LINE),  rel::number_using(o.BLIN, 4)};
  write_values(ctx, kOptions, values);
  set_slot(ctx, slot::kText);
}

// The margin and the options are loaded afresh for the kind on each draw, while the offset, limits
// and counts come from the state. A change to the stored options therefore shows without being
// copied into ScreenState.
void draw_main_screen(Context& ctx, const ScreenState& s) {
  draw_frame(ctx, 1, 1);
  clear_frame_interior(ctx, 1, 1);
  const FilePanel& panel = file_panel(s.kind);
  draw_layout(ctx, panel.layout);
  draw_layout(ctx, printer_panel(PrinterPanelForm::kStandard));
  draw_layout(ctx, kMenu);
  draw_layout(ctx, kOptions);
  show_file_panel(ctx, panel);
  show_limits(ctx, s);
  show_printer_panel(ctx, PrinterPanelForm::kStandard, {load_margin(ctx, s.kind), s.offset});
  show_work_info(ctx, s);
  show_options(ctx, load_options(ctx, s.kind));
  clear_status(ctx);
}

void mark_key(Context& ctx, int n, bool served) {
  // F1 to F5 follow from row 15, so F3 is on row 18; F9 stands apart on row 22.
  const int row = n == 9 ? 22 : 15 + n;
  set_slot(ctx, served ? slot::kHilite : slot::kText);
  ctx.console.screen().write_at(row, 11, concat("F", std::to_string(n)));
  set_slot(ctx, slot::kText);
}

bool edit_files(Context& ctx, ScreenState* s) {
  const FilePanelEdit edit = edit_file_panel(ctx, file_panel(s->kind));
  // The state has not been touched yet, so writing its limits back discards the typed ones.
  if (edit.key.is_char(keys::kEscape)) {
    show_limits(ctx, *s);
    return false;
  }
  // Reads exactly the columns that show_limits writes. For the ancestor and descendant kinds the
  // limit of the other direction keeps its value.
  if (s->kind == WorkKind::kRelative) {
    s->AGLMAX = field_number(read_field(ctx, kLimitRow, 25, 2));
    s->DGLMAX = field_number(read_field(ctx, kLimitRow, 34, 2));
  } else {
    const int limit = field_number(read_field(ctx, kLimitRow, 19, 3));
    (s->kind == WorkKind::kAncestor ? s->AGLMAX : s->DGLMAX) = limit;
  }
  show_limits(ctx, *s);
  return true;
}

void edit_options(Context& ctx, WorkKind kind) {
  show_status(ctx, centred_column("Change REPORT OPTIONS, then Press F1"),
              "Change REPORT OPTIONS, then Press F1");
  int row = kOptionsArea.top, col = 65;
  Key key;
  for (;;) {
    key = edit_fields(ctx, kOptionsArea, row, col);
    // Escape and F1 are the keys that end the edit. Another key that leaves the editor sounds the
    // error tone, and editing resumes at the cursor.
    if (key.is_char(keys::kEscape) || key.function_number() == 1) break;
    error_tone(ctx);
    row = ctx.console.screen().cursor_row();
    col = ctx.console.screen().cursor_col();
    // A cursor that has left the panel's rows goes back to the first field, Print ID's, at row 16
    // and column 65.
    if (row < kOptionsArea.top || row > kOptionsArea.bottom) row = kOptionsArea.top, col = 65;
  }
  clear_status(ctx);
  // Starts from the stored options, so a letter that is not allowed leaves the earlier setting in
  // force, and Escape leaves them all as they were.
  ReportOptions o = load_options(ctx, kind);
  if (key.function_number() == 1) {
    const std::vector<std::string> v = read_values(ctx, kOptions);
    char* letters[] = {&o.ID,    &o.SEX,  &o.AGE,  &o.REL, &o.PLACE,
                       &o.MARRY, &o.COMM, &o.PAGE, &o.LINE};
    // The index serves the screen value, the letter and the rule in option_value_allowed alike, so
    // the three orders must agree. An empty field counts as a blank.
    for (int i = 0; i < 9 && static_cast<size_t>(i) < v.size(); ++i) {
      const char c = v[static_cast<size_t>(i)].empty() ? ' ' : v[static_cast<size_t>(i)][0];
      if (option_value_allowed(i, c)) *letters[i] = c;
    }
    if (v.size() > 9) o.BLIN = field_number(v[9]);
    store_options(ctx, kind, o);
  }
  // Redraws from the options now in force, which removes refused letters and, after Escape,
  // everything typed.
  show_options(ctx, o);
}

}  // namespace tav::tavrelat
