// Attribute slots, the two colour conversions and the error tone. No program names a colour:
// every screen write is preceded by setting the slot it belongs to.
#pragma once

#include <cstdint>

#include "common/frame/program.h"
#include "common/frame/state_block.h"

namespace tav {

namespace slot {
inline constexpr int kHidden = 0;
inline constexpr int kText = 1;          // labels, prompts, line 25; the plain attribute
inline constexpr int kData = 2;
inline constexpr int kUpperData = 3;
inline constexpr int kNumericData = 4;
inline constexpr int kReverse = 5;       // key legends
inline constexpr int kHilite = 6;        // titles, chosen keys
inline constexpr int kField = 7;         // input, mixed case
inline constexpr int kUpperField = 8;    // input, turned into capitals
inline constexpr int kNumericField = 9;  // input, digits only
inline constexpr int kInnerBox = 10;
inline constexpr int kFrame = 11;
}  // namespace slot

// Attribute byte from a foreground 0-31 (16-31 blinking) and background 0-7.
uint8_t attribute_of(int foreground, int background);
// Foreground 0-31 and background 0-7 of an attribute byte.
int foreground_of(uint8_t attribute);
int background_of(uint8_t attribute);

// The attribute byte of a slot in the block's tables.
uint8_t slot_attribute(const SharedState& block, int slot);
// Makes the slot's colours those of all following output on the console's screen.
void set_slot(Context& ctx, int slot);
// Sounds the error tone of the block (frequency never below 37 Hz).
void error_tone(Context& ctx);

}  // namespace tav
