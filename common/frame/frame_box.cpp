/*
 * Draws box outlines and blanks their insides. Both routines share a fixed right column and bottom
 * row, so a caller chooses only the top left corner and must pass the same one to each. Drawing
 * leaves the box's slot set, while clearing ends in the text slot.
 */
#include "common/frame/frame_box.h"

#include <string>

#include "common/platform/screen.h"

namespace tav {

namespace {
constexpr int kRightColumn = 79;
constexpr int kBottomRow = 24;

// Frame character k (0 top-left ... 7 bottom-right); a short table falls back to the default.
char frame_char(const SharedState& block, int k) {
  // The fallback works per character: a table of six supplies 0 to 5, and 6 and 7 come from the
  // defaults.
  return k < static_cast<int>(block.frame_chars.size()) ? block.frame_chars[k]
                                                        : kDefaultFrameChars[k];
}
}  // namespace

void draw_frame(Context& ctx, int top, int left, int slot) {
  set_slot(ctx, slot);
  Screen& screen = ctx.console.screen();
  // The cells between the corners: left 1 gives 77, columns 2 to 78.
  const int inner = kRightColumn - left - 1;
  auto line = [&](int row, int first, int middle, int last) {
    std::string text(1, frame_char(ctx.block, first));
    if (inner > 0) text.append(inner, frame_char(ctx.block, middle));
    text.push_back(frame_char(ctx.block, last));
    screen.write_at(row, left, text);
  };
  line(top, 0, 1, 2);
  for (int row = top + 1; row < kBottomRow; ++row) {
    screen.write_at(row, left, std::string(1, frame_char(ctx.block, 3)));
    screen.write_at(row, kRightColumn, std::string(1, frame_char(ctx.block, 4)));
  }
  line(kBottomRow, 5, 6, 7);
}

void clear_frame_interior(Context& ctx, int top, int left) {
  set_slot(ctx, slot::kText);
  Screen& screen = ctx.console.screen();
  for (int row = top + 1; row < kBottomRow; ++row)
    screen.clear_span(row, left + 1, kRightColumn - 1);
}

}  // namespace tav
