/*
 * Runs a form from first drawing to F1 or Escape. The screen itself holds the values: after each
 * key that ends editing they are read back from the named items, and the leading displays are
 * split off so that handlers and reader see fields only. A handled key redraws the form with the
 * new values, while a fault leaves the screen as it is and moves the cursor.
 */
#include "programs/tavren/form.h"

#include <algorithm>

#include "common/frame/attributes.h"
#include "common/frame/frame_box.h"
#include "common/frame/status_line.h"
#include "programs/tavren/screens.h"

namespace tav::tavren {

namespace {

// Row and column of field `field`; false when the form has no such field.
bool field_position(Context& ctx, const Form& form, int field, int* row, int* col) {
  LayoutWalker walk(ctx, form.items);
  // Passes over the displays and the earlier fields, so the next step lands on the one wanted.
  // With one display, field 2 is the fourth named item.
  for (int i = 0; i < form.displays + field; ++i) walk.next_named_item();
  const bool found = !walk.next_named_item().empty();
  *row = walk.row();
  *col = walk.column();
  set_slot(ctx, slot::kText);
  return found;
}

// The index of the field whose cells hold the cursor, -1 when none does.
int field_at_cursor(Context& ctx, const Form& form) {
  const Screen& screen = ctx.console.screen();
  const int row = screen.cursor_row(), col = screen.cursor_col();
  LayoutWalker walk(ctx, form.items);
  // Starting below zero gives the first real field index 0; a cursor in a display yields a
  // negative index, which run_form turns into field 0.
  int index = -form.displays;
  while (!walk.next_named_item().empty()) {
    if (walk.row() == row && col >= walk.column() && col < walk.column() + walk.width()) {
      set_slot(ctx, slot::kText);
      return index;
    }
    ++index;
  }
  set_slot(ctx, slot::kText);
  return -1;
}

void draw_form(Context& ctx, const Form& form, const std::vector<std::string>& values) {
  clear_frame_interior(ctx, 1, 1);
  draw_layout(ctx, form.title);
  draw_layout(ctx, form.items);
  write_values(ctx, form.items, values);
  set_slot(ctx, slot::kText);
  show_status(ctx, kStatusColumn, form.prompt);
}

}  // namespace

bool run_form(Context& ctx, const Form& form, const std::vector<std::string>& values) {
  draw_form(ctx, form, values);
  int row = 0, col = 0;
  field_position(ctx, form, 0, &row, &col);
  EditorOptions options;
  for (;;) {
    const Key key = edit_fields(ctx, form.area, row, col, options);
    if (key.is_char(keys::kEscape)) {
      clear_status(ctx);
      return false;
    }
    // Editing goes on in the field where the cursor stands.
    const int at = std::max(0, field_at_cursor(ctx, form));
    std::vector<std::string> read = read_values(ctx, form.items);
    const auto first_field = read.begin() + std::min<ptrdiff_t>(ssize(read), form.displays);
    if (key != keys::F(1)) {
      std::vector<std::string> fields(first_field, read.end());
      options.start_cursor = 0;
      if (form.key && form.key(key, at, fields)) {
        // Changes made by the handler reach the screen only through this redraw; when it returns
        // false they are dropped.
        std::vector<std::string> shown(read.begin(), first_field);
        shown.insert(shown.end(), fields.begin(), fields.end());
        draw_form(ctx, form, shown);
      } else {
        error_tone(ctx);
        // An unused key leaves the cursor in its column within the field, while a redraw or a
        // fault starts again with 0.
        options.start_cursor = ctx.console.screen().cursor_col();
      }
      field_position(ctx, form, at, &row, &col);
      continue;
    }
    read.erase(read.begin(), first_field);
    if (const std::optional<FormFault> fault = form.read(read)) {
      error_tone(ctx);
      show_status(ctx, kStatusColumn, fault->message);
      field_position(ctx, form, fault->field, &row, &col);
      options.start_cursor = 0;
      continue;
    }
    clear_status(ctx);
    return true;
  }
}

}  // namespace tav::tavren
