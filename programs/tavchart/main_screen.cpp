/*
 * Draws the program's main screen from layout tables and runs its editing forms. The values come
 * from the program block, its option string 3 and the caller's ChartState; the drawing functions
 * only show them, while the edit functions take the new entries and store them. map_options() and
 * chart_margin() read the option string as it stands, whereas their setters first bring it to full
 * length. The file and map forms show stored values again when they are left by Escape.
 */
#include "programs/tavchart/main_screen.h"

#include <array>
#include <vector>

#include "common/database/coding.h"
#include "common/frame/attributes.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "common/frame/status_line.h"
#include "common/relatives/work_file_builder.h"
#include "common/report/line_image.h"

namespace tav::tavchart {

namespace {

constexpr LayoutItem kTitle[] = {
    {.slot = 6, .row = 3, .column = 0, .text = "* * *  Ancestor CHART Program  * * *"},
};

// The file fields and the generation limit, edited by F1.
constexpr LayoutItem kFiles[] = {
    {.slot = 6, .row = 5, .column = 5, .text = "FILE Parameters:"},
    {.slot = 1, .row = 6, .column = 8, .text = "NAME FILE:"},
    {.slot = 8, .row = 6, .column = 19, .name = "NFS", .text = "              "},
    {.slot = 1, .row = 7, .column = 8, .text = "MISC FILE:"},
    {.slot = 8, .row = 7, .column = 19, .name = "MFS", .text = "              "},
    {.slot = 1, .row = 8, .column = 8, .text = "WORK FILE:"},
    {.slot = 8, .row = 8, .column = 19, .name = "WFS", .text = "              "},
    {.slot = 1, .row = 9, .column = 8, .text = "REFERENCE:"},
    {.slot = 8, .row = 9, .column = 19, .name = "REF", .text = "              "},
    {.slot = 1, .row = 10, .column = 8, .text = "Max GEN #:"},
    {.slot = 9, .row = 10, .column = 19, .name = "GLMAX", .text = "   "},
};
// The names must match those of the items in kFiles. GLMAX is left out because it is a number, not
// a file name, and is handled separately.
constexpr FileField kFileFields[] = {{"NFS", fn::kNameFile},
                                     {"MFS", fn::kMiscFile},
                                     {"WFS", fn::kAncestorWork},
                                     {"REF", fn::kReferenceFile}};
// These repeat the place of the GLMAX item in kFiles and must change together with it.
constexpr int kGlmaxRow = 10, kGlmaxColumn = 19;

// The named items stand in the order BRID, MAXGL, ACNT, NAME, the order in which show_work_info()
// lists its values.
constexpr LayoutItem kWorkInfo[] = {
    {.slot = 6, .row = 11, .column = 0, .text = "Workfile Information"},
    {.slot = 1,
     .row = 12,
     .column = 5,
     .text = "Base Record ID:        # Generations=       # Ancestors Recorded=    "},
    {.slot = 1, .row = 13, .column = 15, .text = "Name:"},
    {.slot = 4, .row = 12, .column = 21, .name = "BRID", .text = "    "},
    {.slot = 4, .row = 12, .column = 43, .name = "MAXGL", .text = "   "},
    {.slot = 4, .row = 12, .column = 71, .name = "ACNT", .text = "    "},
    {.slot = 2,
     .row = 13,
     .column = 21,
     .name = "NAME",
     .text = std::string_view("                                                    ")},
};

constexpr LayoutItem kKeys[] = {
    {.slot = 6, .row = 15, .column = 8, .text = "PRESS Function Key for desired option"},
    {.slot = 1, .row = 16, .column = 5, .text = "F1  Change FILE Parameters"},
    {.slot = 1, .row = 17, .column = 5, .text = "F2  Change PRINTER Parameters"},
    {.slot = 1, .row = 18, .column = 5, .text = "F3  CREATE Ancestor WORK FILE"},
    {.slot = 1, .row = 19, .column = 5, .text = "F4  Print CHARTS from WORK FILE"},
    {.slot = 1, .row = 20, .column = 5, .text = "F5  Print BLANK CHART"},
    {.slot = 1, .row = 22, .column = 5, .text = "F9  RETURN to MAIN MENU"},
};

// The MAP Options, in the order of their positions 2 to 8 of option string 3.
constexpr int kMapRow = 16, kMapColumn = 76;
// The order of the named items is shared with show_map_options(), which lists the values to write,
// and with edit_map_options(), which picks them by index 0 to 6. A new option has to go into all
// three at the same place, and into the option string.
constexpr LayoutItem kMap[] = {
    {.slot = 6, .row = 15, .column = 46, .text = "MAP Options:"},
    {.slot = 1, .row = 16, .column = 46, .text = "Number of Data Lines (1,2,3)"},
    {.slot = 1, .row = 17, .column = 46, .text = "Show ID Numbers"},
    {.slot = 1, .row = 18, .column = 46, .text = "Show Birth/Death DATEs"},
    {.slot = 1, .row = 19, .column = 46, .text = "Show Birth/Death PLACEs"},
    {.slot = 1, .row = 20, .column = 46, .text = "Blank Line Between Entries"},
    {.slot = 1, .row = 21, .column = 46, .text = "Show Line Ref Numbers"},
    {.slot = 1, .row = 22, .column = 46, .text = "Continuous Forms"},
    {.slot = 9, .row = 16, .column = kMapColumn, .name = "DL", .text = " "},
    {.slot = 8, .row = 17, .column = kMapColumn, .name = "ID", .text = " "},
    {.slot = 8, .row = 18, .column = kMapColumn, .name = "DT", .text = " "},
    {.slot = 8, .row = 19, .column = kMapColumn, .name = "PL", .text = " "},
    {.slot = 8, .row = 20, .column = kMapColumn, .name = "BL", .text = " "},
    {.slot = 8, .row = 21, .column = kMapColumn, .name = "LR", .text = " "},
    {.slot = 8, .row = 22, .column = kMapColumn, .name = "CF", .text = " "},
};

constexpr int kOptionEntry = 3;
// One margin byte and seven option characters.
constexpr size_t kOptionLength = 8;

// Gives the option string for writing, at least kOptionLength long, so that the setters may index
// places 0 to 7 directly. Characters already present are kept and only the missing tail gets
// defaults: a string of 3 characters gains the last 5.
std::string& option_string(Context& ctx) {
  std::string& s = ctx.block.options[kOptionEntry];
  if (s.size() < kOptionLength) {
    // The literal is split so that the zero escape does not take in the digit 1 as a further octal
    // digit. The length is passed because the text begins with a zero byte, which would otherwise
    // end it at once.
    const std::string initial(
        "\0"
        "1NNNNNY",
        kOptionLength);
    s += initial.substr(s.size());
  }
  return s;
}

const FilePanel& file_panel() {
  // Built on the first call and kept from then on, so the returned reference stays valid.
  static const FilePanel panel{kFiles, kFileFields, EditArea{6, 10, 19, 32}, 6, 19};
  return panel;
}

char yn(bool v) {
  return v ? 'Y' : 'N';
}

void show_map_options(Context& ctx) {
  const MapOptions m = map_options(ctx);
  // map_options() keeps DL within 1 to 3, so a single digit is enough.
  std::vector<std::string> v = {std::string(1, static_cast<char>('0' + m.DL)),
                                std::string(1, yn(m.ID)),
                                std::string(1, yn(m.DT)),
                                std::string(1, yn(m.PL)),
                                std::string(1, yn(m.BL)),
                                std::string(1, yn(m.LR)),
                                std::string(1, yn(m.CF))};
  write_values(ctx, kMap, v);
  set_slot(ctx, slot::kText);
}

}  // namespace

MapOptions map_options(const Context& ctx) {
  const std::string& s = ctx.block.options[kOptionEntry];
  // The context is const here, so a short string is not extended; a missing place reads as the
  // same default that option_string() would append.
  auto at = [&](size_t pos, char fallback) { return pos < s.size() ? s[pos] : fallback; };
  MapOptions m;
  const char dl = at(1, '1');
  m.DL = dl >= '1' && dl <= '3' ? dl - '0' : 1;
  m.ID = at(2, 'N') == 'Y';
  m.DT = at(3, 'N') == 'Y';
  m.PL = at(4, 'N') == 'Y';
  m.BL = at(5, 'N') == 'Y';
  m.LR = at(6, 'N') == 'Y';
  m.CF = at(7, 'Y') == 'Y';
  return m;
}

// Writes places 1 to 7 and leaves the margin in place 0 alone. A DL outside 1 to 3 is stored as 1.
void set_map_options(Context& ctx, const MapOptions& m) {
  std::string& s = option_string(ctx);
  s[1] = static_cast<char>('0' + (m.DL >= 1 && m.DL <= 3 ? m.DL : 1));
  s[2] = yn(m.ID);
  s[3] = yn(m.DT);
  s[4] = yn(m.PL);
  s[5] = yn(m.BL);
  s[6] = yn(m.LR);
  s[7] = yn(m.CF);
}

int chart_margin(const Context& ctx) {
  const std::string& s = ctx.block.options[kOptionEntry];
  // The cast keeps margins above 127 positive where char is signed; an empty string means no
  // margin.
  return s.empty() ? 0 : static_cast<unsigned char>(s[0]);
}

void set_chart_margin(Context& ctx, int margin) {
  // Only the low eight bits are kept, so a stored margin is 0 to 255.
  option_string(ctx)[0] = static_cast<char>(margin & 255);
}

void show_work_info(Context& ctx, const ChartState& state) {
  std::vector<std::string> v = {right_aligned(state.base_id, 4),
                                right_aligned(state.generations, 3),
                                right_aligned(state.ancestors, 4), state.base_name};
  write_values(ctx, kWorkInfo, v);
  set_slot(ctx, slot::kText);
}

void draw_main_screen(Context& ctx, const ChartState& state) {
  draw_frame(ctx, 1, 1);
  clear_frame_interior(ctx, 1, 1);
  draw_layout(ctx, kTitle);
  draw_layout(ctx, kFiles);
  draw_layout(ctx, printer_panel(PrinterPanelForm::kStandard));
  draw_layout(ctx, kWorkInfo);
  draw_layout(ctx, kKeys);
  draw_layout(ctx, kMap);
  // The layouts hold blanks in the value fields, so the values are written only after the layouts
  // have been drawn.
  show_file_panel(ctx, file_panel());
  set_field(ctx, kGlmaxRow, kGlmaxColumn, 3, slot::kNumericField, right_aligned(state.GLMAX, 3));
  show_printer_panel(ctx, PrinterPanelForm::kStandard, {chart_margin(ctx), state.offset});
  show_work_info(ctx, state);
  show_map_options(ctx);
  clear_status(ctx);
}

bool edit_files(Context& ctx, ChartState* state) {
  FilePanelEdit e = edit_file_panel(ctx, file_panel());
  if (e.key.is_char(keys::kEscape)) {
    // The limit on the screen may have been typed over, so the stored one is shown again.
    set_field(ctx, kGlmaxRow, kGlmaxColumn, 3, slot::kNumericField, right_aligned(state->GLMAX, 3));
    return false;
  }
  int g = field_number(read_field(ctx, kGlmaxRow, kGlmaxColumn, 3));
  // A limit that is too high is cut to the maximum, and the field is written again below so that
  // the screen shows what was stored.
  if (g > rel::kMaxAncestorLevels) g = rel::kMaxAncestorLevels;
  state->GLMAX = g;
  set_field(ctx, kGlmaxRow, kGlmaxColumn, 3, slot::kNumericField, right_aligned(g, 3));
  return true;
}

void edit_printer(Context& ctx, ChartState* state) {
  // The margin lives in the option string and the offset in the state, so both are gathered for
  // the panel and put back separately after it.
  PrinterPanelValues v{chart_margin(ctx), state->offset};
  edit_printer_panel(ctx, PrinterPanelForm::kStandard, &v);
  set_chart_margin(ctx, v.margin);
  state->offset = v.offset;
}

// Nothing is stored before F1: the loop only edits the screen, and the seven fields are read back
// together after it. Escape therefore needs no more than a redraw from the stored options.
bool edit_map_options(Context& ctx) {
  const char* prompt = "Change MAP OPTIONS, then Press F1";
  show_status(ctx, centred_column(prompt), prompt);
  const EditArea area{kMapRow, kMapRow + 6, kMapColumn, kMapColumn};
  int row = kMapRow;
  for (;;) {
    Key key = edit_fields(ctx, area, row, kMapColumn);
    if (key.is_char(keys::kEscape)) {
      show_map_options(ctx);
      clear_status(ctx);
      return false;
    }
    if (key.function_number() == 1) break;
    error_tone(ctx);
    // After a wrong key, editing resumes on the cursor's row, or on the first option row if the
    // cursor stands outside rows 16 to 22.
    row = ctx.console.screen().cursor_row();
    if (row < area.top || row > area.bottom) row = area.top;
  }
  std::vector<std::string> v = read_values(ctx, kMap);
  // A missing or empty field counts as no. Lower case y is accepted and appears as Y after the
  // redraw below.
  auto is_y = [&](size_t k) {
    return k < v.size() && !v[k].empty() && (v[k][0] == 'Y' || v[k][0] == 'y');
  };
  MapOptions m;
  m.DL = v.empty() ? 1 : field_number(v[0]);
  // An entry of 7, for example, becomes 1, and the redraw shows it.
  if (m.DL < 1 || m.DL > 3) m.DL = 1;
  m.ID = is_y(1);
  m.DT = is_y(2);
  m.PL = is_y(3);
  m.BL = is_y(4);
  m.LR = is_y(5);
  m.CF = is_y(6);
  set_map_options(ctx, m);
  show_map_options(ctx);
  clear_status(ctx);
  return true;
}

}  // namespace tav::tavchart
