/*
 * Draws the validation's main screen and runs its editors for file names, options and parameters.
 * The options and parameters panels share the right half, so each clears it before drawing, and
 * `ScreenState::right` records which of them a full redraw must show. Both work on one parameter
 * string: the options editor changes its mask, the parameters editor the other fields. Changes go
 * into the string of the screen state first and are then copied to the block's option entry, where
 * start-up looks for them.
 */
#include "programs/tavcheck/main_screen.h"

#include <string>
#include <vector>

#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "common/frame/status_line.h"
#include "common/report/line_image.h"

namespace tav::tavcheck {

namespace {

constexpr LayoutItem kMainScreen[] = {
    {.slot = 6, .row = 3, .column = 0, .text = "* * *  Data Validation Program  * * *"},
    {.slot = 1, .row = 11, .column = 5, .text = "PRESS Function Key to Select Option"},
    {.slot = 1, .row = 12, .column = 5, .text = "F1  Change FILE Names"},
    {.slot = 1, .row = 13, .column = 5, .text = "F2  Change PRINTER Parameters"},
    {.slot = 1, .row = 14, .column = 5, .text = "F3  Change OPTIONS"},
    {.slot = 1, .row = 15, .column = 5, .text = "F4  Change VALIDATION Parameters"},
    {.slot = 1, .row = 16, .column = 5, .text = "F5  Perform VALIDATION of Data"},
    {.slot = 1, .row = 17, .column = 5, .text = "F6  Build SELECT File of ERROR ID's"},
    {.slot = 1, .row = 19, .column = 5, .text = "F9  RETURN to MAIN MENU"},
};

// The names tie each blank field to its entry in kFileFields. The blanks are 14 wide, from column
// 19 to 32, and must agree with the area that file_panel gives the editor.
constexpr LayoutItem kFileItems[] = {
    {.slot = 6, .row = 5, .column = 5, .text = "FILE Names:"},
    {.slot = 1, .row = 6, .column = 8, .text = "NAME File:"},
    {.slot = 8, .row = 6, .column = 19, .name = "NFS", .text = "              "},
    {.slot = 1, .row = 7, .column = 8, .text = "ADDR File:"},
    {.slot = 8, .row = 7, .column = 19, .name = "AFS", .text = "              "},
    {.slot = 1, .row = 8, .column = 8, .text = "MISC File:"},
    {.slot = 8, .row = 8, .column = 19, .name = "MFS", .text = "              "},
    {.slot = 1, .row = 9, .column = 8, .text = "SELECT   :"},
    {.slot = 8, .row = 9, .column = 19, .name = "SFW", .text = "              "},
};

constexpr FileField kFileFields[] = {
    {"NFS", fn::kNameFile, true},
    {"AFS", fn::kAddressFile},
    {"MFS", fn::kMiscFile},
    {"SFW", fn::kSelectionSet, true},
};

const FilePanel& file_panel() {
  static const FilePanel panel{kFileItems, kFileFields, EditArea{6, 9, 19, 32}, 6, 19};
  return panel;
}

constexpr int kPanelTop = 11;
constexpr int kPanelLeft = 41;
constexpr int kOptionColumn = 48;
constexpr int kCountColumn = 42;

constexpr LayoutItem kOptionsTitle[] = {
    {.slot = 6, .row = kPanelTop, .column = kOptionColumn, .text = "Data Validation OPTIONS"},
};

// The parameters panel; its named items follow the order of kParamFields (without MASK).
constexpr LayoutItem kParameterPanel[] = {
    {.slot = 6, .row = 11, .column = 48, .text = "Validation PARAMETERS"},
    {.slot = 1, .row = 13, .column = 42, .text = "Check Dates for:"},
    {.slot = 1, .row = 13, .column = 63, .text = "N:"},
    {.slot = 8, .row = 13, .column = 65, .name = "ND", .text = " "},
    {.slot = 1, .row = 13, .column = 67, .text = "M:"},
    {.slot = 8, .row = 13, .column = 69, .name = "MD", .text = " "},
    {.slot = 1, .row = 13, .column = 71, .text = "A:"},
    {.slot = 8, .row = 13, .column = 73, .name = "AD", .text = " "},
    {.slot = 1, .row = 13, .column = 75, .text = "O:"},
    {.slot = 8, .row = 13, .column = 77, .name = "OD", .text = " "},
    {.slot = 1, .row = 15, .column = 42, .text = "Surname Check"},
    {.slot = 1, .row = 15, .column = 63, .text = "Same"},
    {.slot = 8, .row = 15, .column = 68, .name = "SE", .text = " "},
    {.slot = 1, .row = 15, .column = 70, .text = "SNDX"},
    {.slot = 8, .row = 15, .column = 75, .name = "SS", .text = " "},
    {.slot = 1, .row = 17, .column = 42, .text = "Person's Age"},
    {.slot = 1, .row = 17, .column = 63, .text = "Max="},
    {.slot = 9, .row = 17, .column = 67, .name = "HIAGE", .text = "   "},
    {.slot = 1, .row = 17, .column = 71, .text = "MDIF="},
    {.slot = 9, .row = 17, .column = 76, .name = "MDIF", .text = "  "},
    {.slot = 1, .row = 19, .column = 42, .text = "Age at Marriage"},
    {.slot = 1, .row = 19, .column = 63, .text = "Y="},
    {.slot = 9, .row = 19, .column = 65, .name = "MYA", .text = "  "},
    {.slot = 1, .row = 19, .column = 68, .text = "O="},
    {.slot = 9, .row = 19, .column = 70, .name = "MOA", .text = "  "},
    {.slot = 1, .row = 19, .column = 73, .text = "E="},
    {.slot = 9, .row = 19, .column = 75, .name = "MEA", .text = "  "},
    {.slot = 1, .row = 21, .column = 42, .text = "Age at Child's Birth"},
    {.slot = 1, .row = 21, .column = 63, .text = "Y="},
    {.slot = 9, .row = 21, .column = 65, .name = "PYA", .text = "  "},
    {.slot = 1, .row = 21, .column = 68, .text = "O="},
    {.slot = 9, .row = 21, .column = 70, .name = "POA", .text = "  "},
    {.slot = 1, .row = 21, .column = 73, .text = "E="},
    {.slot = 9, .row = 21, .column = 75, .name = "PEA", .text = "  "},
    {.slot = 1, .row = 23, .column = 42, .text = "Sex Codes"},
    {.slot = 1, .row = 23, .column = 63, .text = "Male="},
    {.slot = 8, .row = 23, .column = 68, .name = "MSC", .text = " "},
    {.slot = 1, .row = 23, .column = 70, .text = "Female="},
    {.slot = 8, .row = 23, .column = 77, .name = "FSC", .text = " "},
};
// Rows 13 to 23 and columns 65 to 77 reach from ND, the first field, to FSC, the last. A field
// placed outside these bounds needs the area changed with it.
constexpr EditArea kParameterArea{13, 23, 65, 77};

// Each row gets 79 - 41 = 38 blanks, so columns 41 to 78 are cleared. That includes the error
// counts at columns 42 to 46, which have to be shown again after a panel is drawn.
void clear_right_half(Context& ctx) {
  set_slot(ctx, slot::kText);
  for (int row = kPanelTop; row <= 23; ++row)
    ctx.console.screen().write_at(row, kPanelLeft, std::string(79 - kPanelLeft, ' '));
}

// The values carry no names, so their order alone ties them to the panel's named items. MASK is
// left out because the panel has no field for it.
std::vector<std::string> parameter_values(const Parameters& p) {
  std::vector<std::string> values;
  for (const ParamField& f : kParamFields) {
    if (f.name != "MASK") values.push_back(p.field(f.name));
  }
  return values;
}

// Takes the panel's fields into the string and entry 12.
void store_parameters(Context& ctx, ScreenState& s) {
  std::vector<std::string> values = read_values(ctx, kParameterPanel);
  size_t k = 0;
  for (const ParamField& f : kParamFields) {
    // MASK is passed over without advancing k, so the options that are on stay as they were. If
    // fewer values come back than there are fields, the remaining fields keep their earlier text.
    if (f.name == "MASK" || k >= values.size()) continue;
    s.p.set_field(f.name, values[k++]);
  }
  ctx.block.options[kOptionEntry] = s.p.text;
}

void show_key_legend(Context& ctx) {
  clear_status(ctx);
  Screen& screen = ctx.console.screen();
  constexpr struct {
    int column;
    std::string_view key, text;
  } kLegend[] = {{27, "F1", "End"}, {36, "F2", "SAVE"}, {46, "F3", "LOAD"}};
  for (const auto& l : kLegend) {
    set_slot(ctx, slot::kReverse);
    screen.write_at(kStatusRow, l.column, l.key);
    set_slot(ctx, slot::kText);
    // The key names are two characters long, so three columns further on leaves one blank between:
    // F1 stands at 27 and its text at 30.
    screen.write_at(kStatusRow, l.column + 3, l.text);
  }
}

void opt_file_failure(Context& ctx, const std::string& text) {
  error_tone(ctx);
  show_message(ctx, centred_column(text), text);
}

// F3 of the parameters panel: TAVCHECK.OPT read into the string and shown.
void load_parameters(Context& ctx, ScreenState& s) {
  OptRead r = read_opt_file(ctx);
  if (r.result == OptRead::Result::kUnreadable) {
    opt_file_failure(
        ctx, "Unable to Open TAVCHECK.OPT..." + db::free_number(r.error) + db::free_number(r.step));
  } else if (r.result == OptRead::Result::kForeign) {
    opt_file_failure(ctx, "Error Reading TAVCHECK.OPT...");
  } else {
    // The whole string is replaced, its mask included, so loading also changes which options are
    // on, though this panel does not show them.
    s.p = r.parameters;
    ctx.block.options[kOptionEntry] = s.p.text;
  }
  // Drawn after a failure too. The string then still holds what edit_parameters took from the
  // panel before calling, so typed values survive a failed load.
  show_parameters_panel(ctx, s.p);
}

}  // namespace

EditorOptions editor_options() {
  EditorOptions o;
  o.extra_plain_slot = slot::kHilite;
  return o;
}

void show_options_panel(Context& ctx, const Parameters& p) {
  clear_right_half(ctx);
  draw_layout(ctx, kOptionsTitle);
  Screen& screen = ctx.console.screen();
  for (const OptionInfo& o : kOptions) {
    // Options 1 to 11 take rows 13 to 23, which leaves row 12 blank under the title.
    // show_option_count uses the same sum, and the two must stay in step.
    const int row = 12 + o.number;
    set_slot(ctx, slot::kText);
    screen.write_at(row, kOptionColumn, o.panel);
    if (p.option(o.number)) {
      set_slot(ctx, slot::kHilite);
      // Each panel text begins with its option's key, so writing the key again at the same column
      // only changes how that first character looks.
      screen.write_at(row, kOptionColumn, std::string(1, o.key));
    }
  }
  set_slot(ctx, slot::kText);
}

void show_parameters_panel(Context& ctx, const Parameters& p) {
  clear_right_half(ctx);
  draw_layout(ctx, kParameterPanel);
  write_values(ctx, kParameterPanel, parameter_values(p));
  set_slot(ctx, slot::kText);
}

// A count of 0 is shown as a number, while a negative one blanks the five columns and so removes
// an earlier count.
void show_option_count(Context& ctx, int option, int count) {
  set_slot(ctx, slot::kText);
  ctx.console.screen().write_at(12 + option, kCountColumn,
                                count < 0 ? std::string(5, ' ') : right_aligned(count, 5));
}

void draw_main_screen(Context& ctx, const ScreenState& s) {
  draw_frame(ctx, 1, 1);
  clear_frame_interior(ctx, 1, 1);
  // The layouts come before the values because they contain blank text for the named fields; drawn
  // afterwards, they would wipe out the file names just shown.
  draw_layout(ctx, kMainScreen);
  draw_layout(ctx, file_panel().layout);
  show_file_panel(ctx, file_panel());
  draw_layout(ctx, printer_panel(PrinterPanelForm::kNoOffset));
  show_printer_panel(ctx, PrinterPanelForm::kNoOffset, s.printer);
  if (s.right == RightPanel::kOptionsPanel)
    show_options_panel(ctx, s.p);
  else
    show_parameters_panel(ctx, s.p);
  clear_status(ctx);
}

bool edit_file_names(Context& ctx) {
  FilePanelEdit e = edit_file_panel(ctx, file_panel(), editor_options());
  // Changes to the other three entries are not reported to the caller, only a change of the name
  // file.
  return e.changed_entry(fn::kNameFile);
}

void edit_options(Context& ctx, ScreenState& s) {
  s.right = RightPanel::kOptionsPanel;
  show_options_panel(ctx, s.p);
  constexpr std::string_view kPrompt = "Enter 1-A to Toggle Validation OPTION, then press Enter";
  show_status(ctx, centred_column(kPrompt), kPrompt);
  for (;;) {
    Key key = read_one_key(ctx);
    if (key.is_char(keys::kEnter) || key.is_char(keys::kEscape)) break;
    // An extended key counts as no option, so its code is not compared with the characters 1 to 9,
    // A and B.
    const int option = key.extended ? 0 : option_of_key(key.code);
    if (option == 0) {
      error_tone(ctx);
      continue;
    }
    s.p.toggle(option);
    show_options_panel(ctx, s.p);
  }
  // Escape ends the loop just as Enter does and undoes nothing: the toggles are already in the
  // string, and this stores them once on leaving.
  ctx.block.options[kOptionEntry] = s.p.text;
  clear_status(ctx);
}

// Stays in the panel until F1 or Escape. F2 and F3 take the fields into the string, do their file
// work and return to editing.
void edit_parameters(Context& ctx, ScreenState& s) {
  s.right = RightPanel::kParametersPanel;
  show_parameters_panel(ctx, s.p);
  for (;;) {
    show_key_legend(ctx);
    Key key = edit_fields(ctx, kParameterArea, 13, 65, editor_options());
    if (key.is_char(keys::kEscape)) {
      // Drawing from the string discards what was typed since the fields were last taken. Values
      // taken by an earlier F2 or F3 are in the string already and remain.
      show_parameters_panel(ctx, s.p);
      break;
    }
    const int f = key.function_number();
    if (f < 1 || f > 3) {
      error_tone(ctx);
      // The panel is not redrawn here, so the typed text stays on the screen for further editing.
      continue;
    }
    // This has to come before the key is acted on: F2 must save what the screen shows, and F3
    // needs the typed values in the string in case the load fails.
    store_parameters(ctx, s);
    if (f == 1) break;
    if (f == 2 && write_opt_file(ctx, s.p) != 0) {
      opt_file_failure(ctx, "Unable to Open TAVCHECK.OPT...");
      show_parameters_panel(ctx, s.p);
    }
    if (f == 3) load_parameters(ctx, s);
  }
  clear_status(ctx);
}

}  // namespace tav::tavcheck
