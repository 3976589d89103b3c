// Screen layout tables: every screen of the suite is static data listing what to write where
// and in which slot. One routine draws a table; walking the same table again finds its named
// items (input fields and value displays) in order, which is how values are bound to fields.
// Tables are constexpr arrays of LayoutItem written with designated initializers; the item
// count is the array's size.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/frame/field_editor.h"
#include "common/frame/program.h"

namespace tav {

struct LayoutItem {
  int slot = 1;
  int row = 1;
  int column = 0;              // 0: centred on the line
  std::string_view name = {};  // empty: a label; otherwise a field or value display
  std::string_view text = {};  // for a named item its length is the field width
};

using Layout = std::span<const LayoutItem>;

// The column an item is written at (centred items resolved).
int item_column(const LayoutItem& item);

// Writes every item of the table, in table order; leaves slot 1 set.
void draw_layout(Context& ctx, Layout table);

// Walks the named items of a table in order. Each step sets the item's colours and places
// the cursor at its first cell, as the current field of the field editor.
class LayoutWalker {
 public:
  LayoutWalker(Context& ctx, Layout table) : ctx_(ctx), table_(table) {}

  // Advances to the next named item and returns its name; an empty name, every time, once
  // the items are used up.
  std::string_view next_named_item();
  // next_named_item, then the text shown in that item's cells (empty when used up).
  std::string next_field_value();
  // next_named_item, then writes `value` cut or padded with blanks to the item's width, in
  // the item's colours (left set). Returns false when the items are used up.
  bool put_next_value(std::string_view value);

  // The current named item (after a successful next_named_item).
  int row() const { return current_ ? current_->row : 0; }
  int column() const { return current_ ? item_column(*current_) : 0; }
  int width() const { return current_ ? static_cast<int>(current_->text.size()) : 0; }
  const LayoutItem* current() const { return current_; }

 private:
  Context& ctx_;
  Layout table_;
  size_t next_ = 0;
  const LayoutItem* current_ = nullptr;
};

// The binding walk: puts values[i] into the i-th named item; extra items keep their text.
void write_values(Context& ctx, Layout table, std::span<const std::string> values);
// Reads the text of every named item, in order.
std::vector<std::string> read_values(Context& ctx, Layout table);

// The edit area that holds every named item of a table (rows and columns it spans); a table
// without named items gives an empty area (row 0), which the editor ends at once.
EditArea named_items_area(Layout table);

}  // namespace tav
