// The box frame that rows 1 to 24 hold and that programs leave on screen for each other, and
// the inner boxes drawn the same way. The frame characters come from the block.
#pragma once

#include "common/frame/attributes.h"
#include "common/frame/program.h"

namespace tav {

// Draws a box from (top, left) to row 24 and column 79 with the block's frame characters in
// the colours of `slot`: slot 11 for the screen frame, slot 10 for an inner box. The inside is
// left as it is.
void draw_frame(Context& ctx, int top, int left, int slot = slot::kFrame);
// Blanks the inside of such a box (rows top+1 to 23, columns left+1 to 78) in slot 1.
void clear_frame_interior(Context& ctx, int top, int left);

}  // namespace tav
