/*
 * Draws the part of the main screen that the family group programs share and serves the form area
 * at its right. The shared drawing runs from frame to panels to selection, and the name file is
 * opened last, only to show the name of a chosen subject. The state is passed by reference, so a
 * subject that cannot be read is also dropped for the run that follows. The form helpers leave
 * their contents to the caller and fix only the area's corner, the text slot and the keys that end
 * editing.
 */
#include "common/report/family_group_screen.h"

#include <array>
#include <string>

#include "common/database/database.h"
#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/frame_box.h"
#include "common/frame/panels.h"
#include "common/frame/status_line.h"
#include "common/platform/concat.h"
#include "common/report/subject_selection.h"

namespace tav {

namespace {

// Top left corner of the inner frame; drawing and clearing must use the same pair, or the clearing
// misses the box.
constexpr int kAreaTop = 12;
constexpr int kAreaLeft = 44;

// The labels and menu both programs show; F5 (the worksheets) is TAVGROUP's own.
constexpr LayoutItem kCommonItems[] = {
    {.slot = slot::kText, .row = 10, .column = 40, .text = "SELECT Type:"},
    {.slot = slot::kText, .row = 11, .column = 4, .text = "Processing ID:"},
    {.slot = slot::kText, .row = 13, .column = 3, .text = "PRESS Function Key for desired option"},
    {.slot = slot::kText, .row = 14, .column = 8, .text = "F1  Change FILE names"},
    {.slot = slot::kText, .row = 15, .column = 8, .text = "F2  Change PRINTER Parameters"},
    {.slot = slot::kText, .row = 16, .column = 8, .text = "F3  Change SELECT Type or ID's"},
    {.slot = slot::kText, .row = 17, .column = 8, .text = "F4  Print FAMILY GROUP REPORTs"},
    {.slot = slot::kText, .row = 19, .column = 8, .text = "F6  Change INFORMATION to Include"},
    {.slot = slot::kText, .row = 21, .column = 8, .text = "F9  RETURN to MAIN MENU"},
};

// In item order: item 1 is at index 0, item 10 at index 9.
constexpr std::array<const char*, 10> kItemLabels = {
    "Spouse",    "Children",   "Residence", "Comments",      "Medical",
    "Education", "Occupation", "Military",  "Other Address", "Other Comments"};

}  // namespace

void draw_family_group_screen(Context& ctx, FamilyGroupState& state, Layout items) {
  draw_frame(ctx, 1, 1);
  clear_frame_interior(ctx, 1, 1);
  draw_layout(ctx, items);
  draw_layout(ctx, kCommonItems);
  draw_layout(ctx, family_group_file_panel().layout);
  show_file_panel(ctx, family_group_file_panel());
  draw_layout(ctx, printer_panel(PrinterPanelForm::kFamilyGroup));
  show_printer_panel(ctx, PrinterPanelForm::kFamilyGroup, state.printer);
  Subjects& s = state.subjects;
  show_select_type(ctx, s);
  show_set_counter(ctx, s);
  // Shows ID 0 with no name first; this stays in view when there is no subject or its record
  // cannot be read.
  show_current_id(ctx, s, 0, "");
  if (s.subject != 0) {
    db::Database db(ctx, db::LayerForm::kFirst);
    db::PersonRecord p;
    if (db.open_name_file() && db.read_person(s.subject, &p).ok()) {
      s.fit_ids(db.person_count());
      show_current_id(ctx, s, s.subject, db::short_name(p));
    } else {
      s.subject = 0;
    }
  }
}

void clear_family_group_area(Context& ctx) {
  draw_frame(ctx, kAreaTop, kAreaLeft, slot::kInnerBox);
  clear_frame_interior(ctx, kAreaTop, kAreaLeft);
}

void put_family_group_label(Context& ctx, int row, int col, std::string_view text) {
  set_slot(ctx, slot::kText);
  ctx.console.screen().write_at(row, col, text);
}

std::string_view family_group_item_label(int item) {
  // The index is not tested, so `item` must lie in 1-10.
  return kItemLabels[static_cast<size_t>(item - 1)];
}

EditorOptions family_group_editor_options() {
  EditorOptions options;
  options.page_keys_end = true;
  return options;
}

bool edit_family_group_form(Context& ctx, const EditArea& area, int row, int col) {
  for (;;) {
    const Key key = edit_fields(ctx, area, row, col, family_group_editor_options());
    if (key.is_char(keys::kEscape)) return false;
    if (key.function_number() == 1) return true;
    error_tone(ctx);
  }
}

void mark_family_group_menu_key(Context& ctx, int n, int slot_number, bool worksheets) {
  // Keys without a menu line are ignored: 0, 7, 8, 10 and up, and 5 when there are no worksheets.
  if (n < 1 || (n == 5 && !worksheets) || (n > 6 && n != 9)) return;
  set_slot(ctx, slot_number);
  // Rewrites just the key name at the menu's column, F3 at row 13 + 3 = 16; F9 stands at row 21,
  // outside that formula.
  ctx.console.screen().write_at(n == 9 ? 21 : 13 + n, 8, concat("F", std::to_string(n)));
  set_slot(ctx, slot::kText);
}

}  // namespace tav
