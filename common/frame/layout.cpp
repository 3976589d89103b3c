/*
 * Draws tables of screen items and moves values between the named ones and the screen. A
 * LayoutWalker only goes forward, so values are matched to items by their order in the table, and
 * reordering a table changes which value lands where. The walker leaves the current item's colours
 * set; the routines that run a whole walk restore the text slot at the end.
 */
#include "common/frame/layout.h"

#include <algorithm>

#include "common/frame/attributes.h"
#include "common/frame/status_line.h"

namespace tav {

int item_column(const LayoutItem& item) {
  return item.column == 0 ? centred_column(item.text) : item.column;
}

void draw_layout(Context& ctx, Layout table) {
  Screen& screen = ctx.console.screen();
  for (const LayoutItem& item : table) {
    set_slot(ctx, item.slot);
    screen.write_at(item.row, item_column(item), item.text);
  }
  set_slot(ctx, slot::kText);
}

std::string_view LayoutWalker::next_named_item() {
  // Cleared first, so that row(), column() and width() give 0 once the items are used up.
  current_ = nullptr;
  while (next_ < table_.size()) {
    const LayoutItem& item = table_[next_++];
    if (item.name.empty()) continue;
    current_ = &item;
    set_slot(ctx_, item.slot);
    // put_next_value writes at this cursor position without setting its own.
    ctx_.console.screen().locate(item.row, item_column(item));
    return item.name;
  }
  return {};
}

std::string LayoutWalker::next_field_value() {
  if (next_named_item().empty()) return {};
  return read_field(ctx_, row(), column(), width());
}

bool LayoutWalker::put_next_value(std::string_view value) {
  if (next_named_item().empty()) return false;
  std::string cell_text(value.substr(0, static_cast<size_t>(width())));
  cell_text.resize(static_cast<size_t>(width()), ' ');
  ctx_.console.screen().write(cell_text);
  return true;
}

void write_values(Context& ctx, Layout table, std::span<const std::string> values) {
  LayoutWalker walker(ctx, table);
  // Surplus values are dropped when the items run out.
  for (const std::string& value : values)
    if (!walker.put_next_value(value)) break;
  set_slot(ctx, slot::kText);
}

std::vector<std::string> read_values(Context& ctx, Layout table) {
  std::vector<std::string> values;
  LayoutWalker walker(ctx, table);
  for (;;) {
    if (walker.next_named_item().empty()) break;
    values.push_back(read_field(ctx, walker.row(), walker.column(), walker.width()));
  }
  set_slot(ctx, slot::kText);
  return values;
}

EditArea named_items_area(Layout table) {
  // The edges start reversed, so the first item sets all four.
  EditArea area{Screen::kRows, 1, Screen::kCols, 1};
  bool any = false;
  for (const LayoutItem& item : table) {
    if (item.name.empty() || item.text.empty()) continue;
    const int col = item_column(item);
    area.top = std::min(area.top, item.row);
    area.bottom = std::max(area.bottom, item.row);
    area.left = std::min(area.left, col);
    // An item at column 19 with 14 characters ends at 32; the cut at the screen's width keeps the
    // area valid for the editor.
    area.right = std::max(area.right, std::min(Screen::kCols, col + static_cast<int>(item.text.size()) - 1));
    any = true;
  }
  return any ? area : EditArea{0, 0, 0, 0};
}

}  // namespace tav
