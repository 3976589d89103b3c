/*
 * Packs a slot's two colours into one attribute byte and unpacks them again; set_slot and
 * error_tone read the block afresh at each call, so a changed table or tone takes effect at the
 * next one.
 */
#include "common/frame/attributes.h"

#include <algorithm>

namespace tav {

namespace {
constexpr int kLowestTone = 37;
}

uint8_t attribute_of(int foreground, int background) {
  // Values outside 0-31 and 0-7 are masked so that a damaged table still yields a byte.
  const int fg = foreground & 31;
  const int bg = background & 7;
  // Foreground 30 on background 1 gives 14 + 128 + 16 = 158, from which foreground_of returns 30
  // again.
  return static_cast<uint8_t>(fg % 16 + 128 * (fg / 16) + 16 * bg);
}

int foreground_of(uint8_t attribute) {
  return attribute % 16 + (attribute >= 128 ? 16 : 0);
}

int background_of(uint8_t attribute) {
  return (attribute % 128) / 16;
}

uint8_t slot_attribute(const SharedState& block, int slot) {
  if (slot < 0 || slot >= kSlotCount) slot = slot::kText;
  return attribute_of(block.foreground[slot], block.background[slot]);
}

void set_slot(Context& ctx, int slot) {
  ctx.console.screen().set_attr(slot_attribute(ctx.block, slot));
}

void error_tone(Context& ctx) {
  ctx.console.tone(std::max<int>(kLowestTone, ctx.block.tone_frequency), ctx.block.tone_duration);
}

}  // namespace tav
