/*
 * Checks how a screen attribute byte splits into foreground and background numbers and back, over
 * all 256 bytes, and which column centres a text on an 80-column line.
 */
#include "common/frame/attributes.h"

#include <gtest/gtest.h>

#include <string>

#include "common/frame/status_line.h"

namespace tav {
namespace {

struct ColourCase {
  std::string name;
  uint8_t attribute;
  int foreground;
  int background;
};

// Blink is the top bit and counts as 16 in the foreground: 0xCE has background 4 and foreground 14
// + 16 = 30.
TEST(Attributes, ConvertsBothWays) {
  const ColourCase cases[] = {
      {"white on black", 0x07, 7, 0},
      {"blinking blue on white", 0xF1, 17, 7},
      {"bright white on blue", 0x1F, 15, 1},
      {"black on white", 0x70, 0, 7},
      {"blinking bright yellow on red", 0xCE, 30, 4},
      {"black on black", 0x00, 0, 0},
      {"everything set", 0xFF, 31, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(foreground_of(c.attribute), c.foreground);
    EXPECT_EQ(background_of(c.attribute), c.background);
    EXPECT_EQ(attribute_of(c.foreground, c.background), c.attribute);
  }
}

TEST(Attributes, EveryByteSurvivesTheRoundTrip) {
  for (int a = 0; a < 256; ++a) {
    const auto attr = static_cast<uint8_t>(a);
    ASSERT_EQ(attribute_of(foreground_of(attr), background_of(attr)), attr) << a;
  }
}

TEST(Attributes, DamagedTableValuesStillGiveAByte) {
  // Only the low five bits of a foreground and the low three of a background count: -1 gives 31,
  // and 99 = 96 + 3 gives 3.
  EXPECT_EQ(attribute_of(-1, 99), attribute_of(31, 3));
  SharedState block;
  block.foreground[1] = 17;
  block.background[1] = 7;
  EXPECT_EQ(slot_attribute(block, 1), 0xF1);
  EXPECT_EQ(slot_attribute(block, 42), 0xF1);  // an unknown slot is the text slot
}

struct CentreCase {
  std::string name;
  std::string text;
  int column;
};

// The column is (80 - length) / 2 rounded down, but at least 1: 21 characters give 29, while 80
// would give 0.
TEST(StatusLine, CentresByOneRule) {
  const CentreCase cases[] = {
      {"21 characters", std::string(21, 'x'), 29},
      {"empty", "", 40},
      {"80 characters", std::string(80, 'x'), 1},
      {"79 characters", std::string(79, 'x'), 1},
      {"longer than the line", std::string(100, 'x'), 1},
      {"TAVRENNA", "TAVRENNA", 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(centred_column(c.text), c.column);
  }
}

}  // namespace
}  // namespace tav
