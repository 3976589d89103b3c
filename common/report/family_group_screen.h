// What the main screens of the two family group programs share: the frame with the file and
// printer panels and the selection, the framed area on the right, the labels of the ten
// information items, the shared labels and menu. Each program keeps its own title, F5 (only
// TAVGROUP has worksheets) and the forms of the right-hand area.
#pragma once

#include <string_view>

#include "common/frame/field_editor.h"
#include "common/frame/layout.h"
#include "common/frame/program.h"
#include "common/report/family_group_run.h"

namespace tav {

// Draws the frame, the program's own `items` (its title, and menu keys beyond F1-F4, F6 and
// F9), the labels and menu both programs share, the file and printer panels
// and the selection; the subject's name comes from the name file (a subject that cannot be
// shown becomes 0). The right-hand area is left to the caller.
void draw_family_group_screen(Context& ctx, FamilyGroupState& state, Layout items);

// Clears the framed area on the right.
void clear_family_group_area(Context& ctx);
// A label in the text slot.
void put_family_group_label(Context& ctx, int row, int col, std::string_view text);
// The label of information item `item` (1-10).
std::string_view family_group_item_label(int item);

// The editor as the family group programs use it in every form: PgUp, PgDn, Ctrl+PgUp and
// Ctrl+PgDn also end the editing.
EditorOptions family_group_editor_options();

// Edits the fields of `area` from row/col until F1 (true) or Escape (false); any other
// key that ends the editing (a function or page key) sounds the error tone and editing goes
// on from row/col.
bool edit_family_group_form(Context& ctx, const EditArea& area, int row, int col);

// The label of menu key F`n` (1-6, 9; 5 only with `worksheets`) in `slot`.
void mark_family_group_menu_key(Context& ctx, int n, int slot, bool worksheets);

}  // namespace tav
