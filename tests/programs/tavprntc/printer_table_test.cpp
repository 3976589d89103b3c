// How a field's three characters become a byte, and how a held sequence fills its place.
#include "programs/tavprntc/printer_table.h"

#include <gtest/gtest.h>

#include <string>

namespace tav::tavprntc {
namespace {

// Checks the conversions between typed fields, full places and held sequences, where byte 255
// marks the end of a sequence shorter than its place.
struct ByteCase {
  const char* name;
  const char* text;
  int value;
};

// Blanks are skipped even between digits, while a letter stops the number. 300 keeps its low eight
// bits, 300 - 256 = 44, and -1 becomes 255, the end mark.
TEST(FieldByte, TakesTheNumberAndItsLowEightBits) {
  const ByteCase cases[] = {
      {"right-aligned", " 27", 27}, {"left-aligned", "27 ", 27},    {"blanks", "   ", 0},
      {"letters", "abc", 0},        {"digits then text", "1A2", 1}, {"inner blank", "2 7", 27},
      {"over 255", "300", 44},      {"minus one", " -1", 255},      {"end mark", "255", 255},
  };
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(field_byte(c.text), c.value);
  }
}

TEST(FillPlace, ShorterSequencesGetTheEndMarkThenZeros) {
  // The explicit length keeps the zero bytes, at which a plain literal would stop.
  EXPECT_EQ(fill_place("\x1B\x40", 6), std::string("\x1B\x40\xFF\0\0\0", 6));
  EXPECT_EQ(fill_place("", 6), std::string("\xFF\0\0\0\0\0", 6));
  // A sequence that fills its place has no end mark; a longer one loses its tail.
  EXPECT_EQ(fill_place("123456", 6), "123456");
  EXPECT_EQ(fill_place("1234567", 6), "123456");
}

TEST(CutSequences, CutsTheFourSequencesButNotTheSymbols) {
  // Entry 5 starts with 255 yet must stay whole.
  SetupTable t = {
      std::string("\x01\x02\x84\x42", 4), std::string("\x1B\xFF\x05", 3), "\xFF", "\x0D", "",
      std::string("\xFF\x2B", 2)};
  cut_sequences(t);
  EXPECT_EQ(t[1], "\x1B");
  EXPECT_EQ(t[2], "");
  EXPECT_EQ(t[3], "\x0D");
  EXPECT_EQ(t[5], std::string("\xFF\x2B", 2));
}

}  // namespace
}  // namespace tav::tavprntc
