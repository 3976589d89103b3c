// The field editor works on the screen itself: a field is a run of cells in one row with the
// same attribute, other than the plain attribute (slot 1) and, for some programs, one more
// slot. The editor's state is the current field (row, start, end, attribute and the two
// flags taken from it) and the cursor column; the next- and previous-field searches walk the
// editing area cell by cell and are bounded by the number of cells in it.
#include "common/frame/field_editor.h"

#include "common/frame/attributes.h"

namespace tav {

namespace {

// run() drives everything: it picks a start field, then reads a key, acts on it and repeats until
// an exit key comes. No list of fields is kept. Each move rescans the attributes on the screen, so
// the drawing itself decides where fields begin and end.
class FieldEditor {
 public:
  FieldEditor(Context& ctx, const EditArea& area, const EditorOptions& options)
      : ctx_(ctx),
        screen_(ctx.console.screen()),
        area_(area),
        options_(options),
        plain_(slot_attribute(ctx.block, slot::kText)),
        upper_attr_(slot_attribute(ctx.block, slot::kUpperField)),
        numeric_attr_(slot_attribute(ctx.block, slot::kNumericField)) {
    // The default slot of -1 fails this test, so the flag stays false and the zero in extra_plain_
    // is never compared with a cell.
    if (options.extra_plain_slot >= 0 && options.extra_plain_slot < kSlotCount) {
      extra_plain_ = slot_attribute(ctx.block, options.extra_plain_slot);
      has_extra_plain_ = true;
    }
  }

  Key run(int row, int col);

 private:
  bool is_field_cell(int row, int col) const {
    // Positions outside the area are rejected before the screen is read, so the searches may test
    // a column or row just past the edge.
    if (row < area_.top || row > area_.bottom || col < area_.left || col > area_.right)
      return false;
    const uint8_t a = attr_at(row, col);
    return a != plain_ && !(has_extra_plain_ && a == extra_plain_);
  }
  uint8_t attr_at(int row, int col) const { return screen_.cell(row, col).attr; }
  int area_cells() const {
    return (area_.bottom - area_.top + 1) * (area_.right - area_.left + 1);
  }
  bool area_has_field() const;
  // Rows and columns count from 1, so an all-zero area is invalid. The searches and area_cells()
  // rely on edges that are in order and on the screen.
  bool valid_area() const {
    return area_.top >= 1 && area_.bottom <= Screen::kRows && area_.top <= area_.bottom &&
           area_.left >= 1 && area_.right <= Screen::kCols && area_.left <= area_.right;
  }

  // Makes the field that starts at (row, start) the current one; the cursor goes to its start.
  void enter_field(int row, int start);
  // The next field cell from (row, col) on, rightwards and downwards; false when the
  // search leaves the area without wrapping (menu) or finds nothing.
  bool next_field_from(int row, int col);
  bool previous_field_from(int row, int col);
  bool next_field() { return next_field_from(row_, end_ + 1); }
  bool previous_field() { return previous_field_from(row_, start_ - 1); }

  bool handle_char(uint8_t c);
  // Writing with the field's own attribute keeps the field boundaries unchanged while the user
  // types, which later searches depend on.
  void put_char(int col, uint8_t c) { screen_.put(row_, col, Cell{c, field_attr_}); }
  void delete_char();
  void clear_to_end();
  bool is_exit_key(const Key& key) const;

  Context& ctx_;
  Screen& screen_;
  const EditArea area_;
  // Held by reference: the editor lives only inside edit_fields, so even a temporary default
  // argument outlasts it.
  const EditorOptions& options_;
  const uint8_t plain_;
  const uint8_t upper_attr_;
  const uint8_t numeric_attr_;
  uint8_t extra_plain_ = 0;
  bool has_extra_plain_ = false;

  int row_ = 1, cursor_ = 1, start_ = 1, end_ = 1;
  uint8_t field_attr_ = 0;
  bool numeric_ = false, upper_ = false;
};

bool FieldEditor::area_has_field() const {
  for (int r = area_.top; r <= area_.bottom; ++r)
    for (int c = area_.left; c <= area_.right; ++c)
      if (is_field_cell(r, c)) return true;
  return false;
}

// `start` is taken as given, with no look to the left, so callers pass the first cell they want
// editable. The end is found by following equal attributes up to the area's right edge: in an area
// ending at column 32, a field from 19 to 37 is edited in 19 to 32 only.
void FieldEditor::enter_field(int row, int start) {
  row_ = row;
  start_ = start;
  field_attr_ = attr_at(row, start);
  end_ = start;
  while (end_ + 1 <= area_.right && attr_at(row, end_ + 1) == field_attr_) ++end_;
  cursor_ = start;
  // The searches switch to the text slot first, so the field's colours must be set again here.
  screen_.set_attr(field_attr_);
  const bool menu = options_.menu_mode;
  // Menu mode switches off both input rules, whatever colours its fields have.
  numeric_ = !menu && field_attr_ == numeric_attr_;
  upper_ = !menu && field_attr_ == upper_attr_;
}

bool FieldEditor::next_field_from(int row, int col) {
  set_slot(ctx_, slot::kText);
  // Each step wraps if needed and then tests one cell, so the limit covers the whole area plus one
  // cell. With 3 rows of 10 columns that is 31 tests, enough to come back to the starting cell
  // when it belongs to the only field.
  for (int steps = 0; steps <= area_cells(); ++steps) {
    // The column wraps before the row is checked, because moving past the right edge may also push
    // the row below the area.
    if (col > area_.right) {
      col = area_.left;
      ++row;
    }
    if (row > area_.bottom) {
      if (options_.menu_mode) return false;
      row = area_.top;
    }
    if (is_field_cell(row, col)) {
      enter_field(row, col);
      return true;
    }
    ++col;
  }
  return false;
}

bool FieldEditor::previous_field_from(int row, int col) {
  // The mirror image of next_field_from, but it meets a field at its last cell. It must therefore
  // walk left over equal attributes before entering: a field in columns 54 to 58 is met at 58 and
  // entered at 54.
  set_slot(ctx_, slot::kText);
  for (int steps = 0; steps <= area_cells(); ++steps) {
    if (col < area_.left) {
      col = area_.right;
      --row;
    }
    if (row < area_.top) {
      if (options_.menu_mode) return false;
      row = area_.bottom;
    }
    if (is_field_cell(row, col)) {
      const uint8_t a = attr_at(row, col);
      int start = col;
      while (start - 1 >= area_.left && attr_at(row, start - 1) == a) --start;
      enter_field(row, start);
      return true;
    }
    --col;
  }
  return false;
}

// Returns false when the character is refused.
bool FieldEditor::handle_char(uint8_t c) {
  // Control codes that run() does not handle itself end here and are refused.
  if (c < 32) return false;
  if (numeric_) {
    // Codes 40 to 58 are the characters from '(' to ':', so digits, signs, comma, point, slash and
    // colon pass. The blank is code 32, outside that range, and has its own option.
    const bool allowed = (c >= 40 && c <= 58) || (c == ' ' && !options_.blank_refused_in_numeric);
    if (!allowed) return false;
  }
  // Only a to z are shifted: 'a' (97) becomes 'A' (65), and other characters stay as typed.
  if (upper_ && c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 32);
  put_char(cursor_, c);
  // Filling the last cell moves on to the next field by itself. When that search fails, the cursor
  // stays on the last cell, and the result is still true because the character was stored; false
  // would make run() sound a second tone.
  if (cursor_ < end_) {
    ++cursor_;
  } else if (!next_field_from(row_, end_ + 1)) {
    error_tone(ctx_);  // the menu's search stops at the end of its area
    screen_.set_attr(field_attr_);
  }
  return true;
}

void FieldEditor::delete_char() {
  // Going left to right reads each source cell before it is overwritten. With "ABCD" and the
  // cursor on B the result is "ACD ".
  for (int col = cursor_; col < end_; ++col) put_char(col, screen_.cell(row_, col + 1).ch);
  put_char(end_, ' ');
}

void FieldEditor::clear_to_end() {
  // Cells left of the cursor keep their characters, and the cursor does not move.
  for (int col = cursor_; col <= end_; ++col) put_char(col, ' ');
}

bool FieldEditor::is_exit_key(const Key& key) const {
  if (key.is_char(keys::kEscape) || key.function_number() != 0) return true;
  // The test for an extended key comes first because page key codes have meaning only there; in
  // other keys the code is a character.
  if (options_.page_keys_end && key.extended) {
    switch (key.code) {
      case keys::kPgUp:
      case keys::kPgDn:
      case keys::kCtrlPgUp:
      case keys::kCtrlPgDn:
        return true;
      default:
        break;
    }
  }
  return false;
}

// For an unusable area Escape is returned before any key is read, so callers that take nothing
// back on Escape need no special case. Otherwise the result is the exit key, or Enter in menu mode
// or a one-row area.
Key FieldEditor::run(int row, int col) {
  // An area without a field would make the field search go round for ever.
  if (!valid_area() || !area_has_field()) return char_key(keys::kEscape);
  // A start position inside a field makes that column the field's start until the field is entered
  // again. With a field in 54 to 58, a start_cursor of 56 resumes at 56, while 0 or 60 leaves the
  // cursor at 54.
  if (is_field_cell(row, col)) {
    enter_field(row, col);
    if (options_.start_cursor > start_ && options_.start_cursor <= end_)
      cursor_ = options_.start_cursor;
  } else if (!next_field_from(row, col)) {
    // In menu mode the first search does not wrap, so fields above the start position are found
    // only by this second one from the top left.
    next_field_from(area_.top, area_.left);
  }

  for (;;) {
    screen_.locate(row_, cursor_);
    screen_.put(row_, cursor_, Cell{screen_.cell(row_, cursor_).ch, field_attr_});
    // The cursor shows only while waiting for a key; moves and searches run with it hidden.
    screen_.show_cursor(true);
    const Key key = ctx_.console.read_key(options_.idle);
    screen_.show_cursor(false);

    if (is_exit_key(key)) {
      // The field's colours are current during editing, so both ways out set the text slot for the
      // caller's next output.
      set_slot(ctx_, slot::kText);
      return key;
    }
    bool refused = false;
    if (!key.extended) {
      switch (key.code) {
        case keys::kEnter:
          if (options_.menu_mode || area_.top == area_.bottom) {
            set_slot(ctx_, slot::kText);
            return key;
          }
          // Starting one column past the right edge skips any other fields in this row and
          // continues at the left of the next row.
          refused = !next_field_from(row_, area_.right + 1);
          break;
        case keys::kTab:
          refused = !next_field();
          break;
        case keys::kBackspace:
        case keys::kCursorLeft:
          // Backspace erases only in menu mode, and it blanks the cell under the cursor before
          // moving left. Elsewhere it is a plain cursor move.
          if (options_.menu_mode && key.code == keys::kBackspace) put_char(cursor_, ' ');
          if (cursor_ > start_) --cursor_; else refused = true;
          break;
        case keys::kCursorRight:
          if (cursor_ < end_) ++cursor_; else refused = true;
          break;
        default:
          refused = !handle_char(key.code);
          break;
      }
    } else {
      switch (key.code) {
        case keys::kLeft:
          if (cursor_ > start_) --cursor_; else refused = true;
          break;
        case keys::kRight:
          if (cursor_ < end_) ++cursor_; else refused = true;
          break;
        case keys::kDelete:
          delete_char();
          break;
        case keys::kCtrlEnd:
          clear_to_end();
          break;
        case keys::kShiftTab:
          refused = !previous_field();
          break;
        case keys::kHome:
          // The scan starts at the first cell and so needs no wrap; it succeeds in menu mode too,
          // and the result can be ignored. End does the same from the last cell.
          next_field_from(area_.top, area_.left);
          break;
        case keys::kEnd:
          previous_field_from(area_.bottom, area_.right);
          break;
        default:
          refused = true;
          break;
      }
    }
    if (refused) {
      error_tone(ctx_);
      // A failed search has left the text slot set, so the field's colours are restored before the
      // next key.
      screen_.set_attr(field_attr_);
    }
  }
}

}  // namespace

Key edit_fields(Context& ctx, const EditArea& area, int row, int col,
                const EditorOptions& options) {
  FieldEditor editor(ctx, area, options);
  return editor.run(row, col);
}

// With top equal to bottom, Enter ends the editing instead of looking for a lower row.
Key edit_row(Context& ctx, int row, int left, int right, const EditorOptions& options) {
  return edit_fields(ctx, EditArea{row, row, left, right}, row, left, options);
}

std::string read_field(const Context& ctx, int row, int col, int length) {
  return ctx.console.screen().text(row, col, length);
}

void set_field(Context& ctx, int row, int col, int length, int slot, std::string_view value) {
  // A length of zero or less leaves both the screen and the current slot untouched.
  if (length <= 0) return;
  std::string text(value.substr(0, static_cast<size_t>(length)));
  // Padding wipes what a longer earlier value left behind: "ABC" in a field of 5 is written as
  // "ABC" and two blanks.
  text.resize(static_cast<size_t>(length), ' ');
  set_slot(ctx, slot);
  ctx.console.screen().write_at(row, col, text);
  set_slot(ctx, slot::kText);
}

}  // namespace tav
