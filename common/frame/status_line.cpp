#include "common/frame/status_line.h"

#include <algorithm>

#include "common/frame/attributes.h"
#include "common/platform/screen.h"

namespace tav {

void show_status(Context& ctx, int column, std::string_view text) {
  set_slot(ctx, slot::kText);
  Screen& screen = ctx.console.screen();
  screen.clear_span(kStatusRow, 1, Screen::kCols);
  screen.write_at(kStatusRow, column, text);
}

void clear_status(Context& ctx) {
  set_slot(ctx, slot::kText);
  ctx.console.screen().clear_span(kStatusRow, 1, Screen::kCols);
}

Key read_one_key(Context& ctx) {
  return ctx.console.read_key();
}

Key show_message(Context& ctx, int column, std::string_view text) {
  show_status(ctx, column, text);
  const Key key = read_one_key(ctx);
  clear_status(ctx);
  return key;
}

int centred_column(std::string_view text) {
  // Ten characters give column 35; 79 or more give 0, which is raised to 1, the first column.
  const int length = static_cast<int>(std::min<size_t>(text.size(), Screen::kCols));
  return std::max(1, (Screen::kCols - length) / 2);
}

}  // namespace tav
