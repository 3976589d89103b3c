/*
 * Draws the main screen from constant layout tables and runs its small editing dialogues. Values
 * flow from GedcomState to the screen while drawing; the transfer-type and header dialogues write
 * the user's changes back. The transfer panel and the header panel share the right half, so each
 * blanks it before drawing, which also wipes counters. Named layout items serve twice: as blank
 * fields to draw and as places where values are written and read. The text slot in the context is
 * shared state, so functions select a slot before they write.
 */
#include "programs/tavgedcm/main_screen.h"

#include <cstdio>
#include <vector>

#include "common/database/coding.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "common/frame/status_line.h"
#include "common/report/line_image.h"

namespace tav::tavgedcm {
namespace {

// The file items are 14 blanks wide, so they cover columns 16 to 29, the same columns file_panel()
// opens for editing.
constexpr int kNameColumn = 16;
// Counters take columns 43 to 47 and so end just before the type digits in column 48.
constexpr int kCounterColumn = 43;
constexpr int kRightFirst = 41, kRightLast = 78;

// The left half and the file fields (named items: NFS, MFS, XFS, SFS, TFS).
constexpr LayoutItem kMainScreen[] = {
    {.slot = 6, .row = 3, .column = 0, .text = "* * *  PAF GEDCOM Export/Import Program  * * *"},
    {.slot = 6, .row = 5, .column = 4, .text = "FILE Names:"},
    {.slot = 1, .row = 6, .column = 5, .text = "NAME File:"},
    {.slot = 1, .row = 7, .column = 5, .text = "MISC File:"},
    {.slot = 1, .row = 8, .column = 5, .text = "INDX File:"},
    {.slot = 1, .row = 9, .column = 5, .text = "SELECT   :"},
    {.slot = 1, .row = 10, .column = 5, .text = "TRANSFER :"},
    {.slot = 8, .row = 6, .column = kNameColumn, .name = "NFS", .text = "              "},
    {.slot = 8, .row = 7, .column = kNameColumn, .name = "MFS", .text = "              "},
    {.slot = 8, .row = 8, .column = kNameColumn, .name = "XFS", .text = "              "},
    {.slot = 8, .row = 9, .column = kNameColumn, .name = "SFS", .text = "              "},
    {.slot = 8, .row = 10, .column = kNameColumn, .name = "TFS", .text = "              "},
    {.slot = 6, .row = 13, .column = 4, .text = "PRESS Function Key to Select Option"},
    {.slot = 1, .row = 14, .column = 6, .text = "F1  Change FILE Names"},
    {.slot = 1, .row = 15, .column = 6, .text = "F2  Change PRINTER Parameters"},
    {.slot = 1, .row = 16, .column = 6, .text = "F3  Change TRANSFER Information"},
    {.slot = 1, .row = 17, .column = 6, .text = "F4  EXPORT Information"},
    {.slot = 1, .row = 18, .column = 6, .text = "F5  IMPORT Information"},
    {.slot = 1, .row = 19, .column = 6, .text = "F6  LIST Exported Data File"},
    {.slot = 1, .row = 21, .column = 6, .text = "F9  RETURN to MAIN MENU"},
};

// The first member must match the name of an item in kMainScreen; the second says which file name
// entry that item shows.
constexpr FileField kFileFields[] = {
    {"NFS", fn::kNameFile},     {"MFS", fn::kMiscFile},     {"XFS", fn::kNameIndex},
    {"SFS", fn::kSelectionSet}, {"TFS", fn::kTransferFile},
};

// Showing and editing the file names both go through this one description, so the two cannot
// disagree about rows or columns. It is built on the first call and lives until the program ends,
// which makes the returned reference lasting.
const FilePanel& file_panel() {
  static const FilePanel panel{kMainScreen, kFileFields,
                               EditArea{6, 10, kNameColumn, kNameColumn + 13}, 6, kNameColumn};
  return panel;
}

// The transfer types: the digit (highlighted when the type is switched on) and its text.
struct TypeRow {
  const char* digit;
  const char* text;
};
constexpr TypeRow kTypes[9] = {
    {"0", ".Name Record"},     {"1", ".Places (Birth,Death,Marr)"},
    {"2", ".Spouse Record"},   {"3", ".Education Record"},
    {"4", ".Work Record"},     {"5", ".Military Record"},
    {"6", ".Medical Record"},  {"7", ".Address Records"},
    {"8", ".Comment Records"},
};

// Gives the mask bit of a transfer type, or 0 for a type that cannot be switched. The 0 matters to
// draw_transfer_panel(), which leaves such digits plain.
int type_bit(int type) {
  switch (type) {
    case 1:
      return kMaskPlaces;
    case 2:
      return kMaskFamilies;
    case 8:
      return kMaskNotes;
    default:
      return 0;
  }
}

// The header panel (named items in the order of the header fields).
constexpr LayoutItem kHeaderPanel[] = {
    {.slot = 6, .row = 13, .column = 46, .text = "Transfer File Header Record"},
    {.slot = 1, .row = 14, .column = 42, .text = "Name:"},
    {.slot = 7,
     .row = 14,
     .column = 48,
     .name = "SUBNAME",
     .text = "                              "},
    {.slot = 1, .row = 15, .column = 42, .text = "Addr:"},
    {.slot = 7, .row = 15, .column = 48, .name = "ADDRESS1", .text = "                           "},
    {.slot = 7, .row = 16, .column = 48, .name = "ADDRESS2", .text = "                           "},
    {.slot = 7, .row = 17, .column = 48, .name = "ADDRESS3", .text = "                           "},
    {.slot = 1, .row = 18, .column = 42, .text = "Phone:"},
    {.slot = 7, .row = 18, .column = 49, .name = "PHONE", .text = "              "},
    {.slot = 1, .row = 19, .column = 42, .text = "System: Source="},
    {.slot = 8, .row = 19, .column = 57, .name = "SOURCE", .text = "   "},
    {.slot = 1, .row = 19, .column = 62, .text = "Dest="},
    {.slot = 8, .row = 19, .column = 67, .name = "DEST", .text = "       "},
    {.slot = 1, .row = 20, .column = 42, .text = "Comments:"},
    {.slot = 7,
     .row = 20,
     .column = 51,
     .name = "COMMENT1",
     .text = "                            "},
    {.slot = 7,
     .row = 21,
     .column = 43,
     .name = "COMMENT2",
     .text = "                                   "},
    {.slot = 7,
     .row = 22,
     .column = 43,
     .name = "COMMENT3",
     .text = "                                   "},
};

// Rows 13 to 23 cover both panels, including the last row, which holds the unprocessed-lines label
// or the transfer format.
void clear_right_half(Context& ctx) {
  set_slot(ctx, slot::kText);
  for (int row = 13; row <= 23; ++row) {
    ctx.console.screen().clear_span(row, kRightFirst, kRightLast);
  }
}

}  // namespace

void show_name_count(Context& ctx, const GedcomState& state) {
  set_slot(ctx, slot::kText);
  const int n = state.name_count;
  // Four columns hold counts up to 9999; a larger one (the files hold up to 32,767 persons)
  // takes the blank after "#" instead of losing its first digit or the frame.
  const std::string text = n > 9999 ? "(#Name Recs=" + right_aligned(n, 5) + ")"
                           : n > 0  ? "(# Name Recs=" + right_aligned(n, 4) + ")"
                                    : "(# Name Recs=    )";
  // All three forms are 18 characters, so each overwrites the one before completely and ends at
  // column 78. For example, 123 gives "(# Name Recs= 123)" and 12345 gives "(#Name Recs=12345)".
  // Column 61 is the first one after ".Name Record" on the same row.
  ctx.console.screen().write_at(14, 61, text);
}

void status(Context& ctx, std::string_view text) {
  show_status(ctx, centred_column(text), text);
}

Key message(Context& ctx, std::string_view text) {
  return show_message(ctx, centred_column(text), text);
}

std::string clock_text(Context& ctx) {
  const DateTime t = ctx.host.now();
  char s[16];
  // Two digits with leading zeros keep the width at eight characters, as in "09:05:07".
  std::snprintf(s, sizeof s, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return s;
}

// Each layout is drawn before its values, because the blank texts of its named items would
// otherwise wipe them. The status line is cleared last, so nothing a finished job left there
// stays.
void draw_main_screen(Context& ctx, const GedcomState& state) {
  draw_frame(ctx, 1, 1);
  clear_frame_interior(ctx, 1, 1);
  draw_layout(ctx, kMainScreen);
  show_file_panel(ctx, file_panel());
  draw_layout(ctx, printer_panel(PrinterPanelForm::kStandard));
  show_printer_panel(ctx, PrinterPanelForm::kStandard, state.printer);
  draw_transfer_panel(ctx, state);
  clear_status(ctx);
}

void draw_transfer_panel(Context& ctx, const GedcomState& state) {
  clear_right_half(ctx);
  Screen& screen = ctx.console.screen();
  set_slot(ctx, slot::kHilite);
  screen.write_at(13, 48, "Information to TRANSFER");
  for (int t = 0; t < 9; ++t) {
    const bool on = t == 0 || (state.mask & type_bit(t)) != 0;
    // Types 0 and 3 to 7 have no mask bit, so their digits stay plain; 1, 2 and 8 are highlighted
    // while their bit is set.
    set_slot(ctx, on && type_bit(t) != 0 ? slot::kHilite : slot::kText);
    screen.write_at(14 + t, 48, kTypes[t].digit);
    set_slot(ctx, slot::kText);
    screen.write_at(14 + t, 49, kTypes[t].text);
  }
  // Row 23 is 14 + 9, the row of counter 9, which has no entry in kTypes.
  screen.write_at(23, 49, "Unprocessed Data Lines");
  show_name_count(ctx, state);
}

void draw_header_panel(Context& ctx, const GedcomState& state) {
  clear_right_half(ctx);
  draw_layout(ctx, kHeaderPanel);
  // Values are matched to named items by position, and edit_header() reads them back the same way.
  // Moving a named item in kHeaderPanel therefore means moving its header field too.
  write_values(ctx, kHeaderPanel, state.header.value);
  set_slot(ctx, slot::kText);
}

void show_transfer_format(Context& ctx, std::string_view version, std::string_view charset) {
  // The value columns: 57-63 and 70-78, beside the "System: Source=" row's.
  const auto value = [](std::string_view v, size_t width) {
    // A value of blanks alone counts as none. Padding wipes a longer value shown earlier, and a
    // value that is too long is cut: at width 9, "IBM WINDOWS" becomes "IBM WINDO".
    std::string text(db::trim_right(v).empty() ? "none" : db::trim_right(v));
    text.resize(width, ' ');
    return text;
  };
  Screen& screen = ctx.console.screen();
  set_slot(ctx, slot::kText);
  screen.write_at(23, 42, "GEDCOM Version=");
  screen.write_at(23, 65, "Char=");
  set_slot(ctx, slot::kData);
  screen.write_at(23, 57, value(version, 7));
  screen.write_at(23, 70, value(charset, 9));
  set_slot(ctx, slot::kText);
}

void show_counter(Context& ctx, int type, int value) {
  // Types 0 to 9 map to rows 14 to 23; any other number would write outside the panel and is
  // ignored.
  if (type < 0 || type > 9) return;
  set_slot(ctx, slot::kData);
  ctx.console.screen().write_at(14 + type, kCounterColumn, right_aligned(value, 5));
  set_slot(ctx, slot::kText);
}

void clear_counters(Context& ctx) {
  set_slot(ctx, slot::kText);
  for (int t = 0; t <= 9; ++t) {
    ctx.console.screen().clear_span(14 + t, kCounterColumn, kCounterColumn + 4);
  }
}

void edit_file_names(Context& ctx) {
  (void)edit_file_panel(ctx, file_panel());
}

// Changes the mask at once with every accepted digit, so Escape and Enter both keep what was
// switched; there is no way to cancel. Pressing the same digit twice restores the old setting.
void toggle_transfer_types(Context& ctx, GedcomState& state) {
  status(ctx, "Enter 1-2,8 to Toggle Transfer of Information Type");
  for (;;) {
    const Key k = read_one_key(ctx);
    if (k.is_char(keys::kEscape) || k.is_char(keys::kEnter)) break;
    // These digits are the types for which type_bit() has a bit, so a new switchable type must be
    // added in both places. An extended key may carry the same code as a digit and is refused.
    if (!k.extended && (k.code == '1' || k.code == '2' || k.code == '8')) {
      state.mask ^= type_bit(k.code - '0');
      // Redrawing the panel shows the new highlight, and it blanks the counters as well.
      draw_transfer_panel(ctx, state);
    } else {
      error_tone(ctx);
    }
  }
  clear_status(ctx);
}

bool edit_header(Context& ctx, GedcomState& state) {
  draw_header_panel(ctx, state);
  status(ctx, "Enter HEADER Record Information, then Press F1");
  const EditArea area = named_items_area(kHeaderPanel);
  // Editing begins at the top row of the fields, in column 48, where SUBNAME starts.
  int row = area.top, col = 48;
  for (;;) {
    const Key k = edit_fields(ctx, area, row, col);
    // Leaving here, before anything is read back from the screen, is what keeps the old header
    // fields.
    if (k.is_char(keys::kEscape)) {
      clear_status(ctx);
      return false;
    }
    if (k.function_number() == 1) break;
    error_tone(ctx);
    // After a refused key, editing resumes where the cursor stands instead of at the first field.
    row = ctx.console.screen().cursor_row();
    col = ctx.console.screen().cursor_col();
  }
  // While editing, the typed text exists only on the screen; F1 is the point at which it is copied
  // into the state. The loop stops at the shorter of the two counts, so neither side is overrun.
  const std::vector<std::string> values = read_values(ctx, kHeaderPanel);
  for (int f = 0; f < kHeaderFieldCount && f < static_cast<int>(values.size()); ++f) {
    state.header.set(f, values[f]);
  }
  clear_status(ctx);
  return true;
}

}  // namespace tav::tavgedcm
