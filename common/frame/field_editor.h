// The field editor: forms are drawn on the screen and edited in place. A field is a run of
// cells in one row whose attribute is not the plain attribute (slot 1); the editor finds the
// fields by looking at the screen's attributes and returns the key that ended the editing.
// The per-program differences are options of this one editor.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/frame/program.h"
#include "common/platform/keys.h"

namespace tav {

struct EditArea {
  int top = 1, bottom = 1, left = 1, right = 80;
};

struct EditorOptions {
  bool page_keys_end = false;      // PgUp, PgDn, Ctrl+PgUp, Ctrl+PgDn also end the editing
  bool blank_refused_in_numeric = false;
  int extra_plain_slot = -1;       // cells of this slot are not field cells either (11 or 6)
  bool menu_mode = false;          // the menu's date and time entry
  int start_cursor = 0;            // a column inside the start field to resume at (0: its start)
  std::function<void()> idle;      // called while waiting for a key (the menu's clock)
};

// Edits the fields of `area` from the field starting at (row, col); returns the exit key.
// The area must hold at least one field cell.
Key edit_fields(Context& ctx, const EditArea& area, int row, int col,
                const EditorOptions& options = {});
// The one-row form: area row/left..right, starting at the left column.
Key edit_row(Context& ctx, int row, int left, int right, const EditorOptions& options = {});
// The characters shown in a field's cells, trailing blanks included.
std::string read_field(const Context& ctx, int row, int col, int length);
// Writes `value`, cut or padded with blanks to `length`, into the field at (row, col) in the
// colours of `slot`; slot 1 is set again afterwards.
void set_field(Context& ctx, int row, int col, int length, int slot, std::string_view value);

}  // namespace tav
