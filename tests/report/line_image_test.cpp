/*
 * Checks that a print line of 165 columns, counted from 1, takes and gives back only what lies
 * inside it, and that right-aligned numbers fill an exact width. Text, ranges and digits that do
 * not fit are dropped without an error.
 */
#include "common/report/line_image.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(LineImage, PutOverwritesOnlyWhatFits) {
  struct Case {
    const char* name;
    int column, width;
    const char* text;
    int from, count;
    const char* expected;
  };
  // At column -1, abcd loses a and b to columns -1 and 0, and c lands in column 1.
  const Case cases[] = {
      {"width cuts the text", 3, 2, "abcd", 1, 6, "  ab  "},
      {"shorter text leaves the rest", 2, 8, "xy", 1, 5, " xy  "},
      {"last column", 165, 5, "zq", 163, 5, "  z"},
      {"before column 1 is dropped", -1, 4, "abcd", 1, 3, "cd "},
      {"beyond the image", 170, 3, "abc", 160, 20, "      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineImage image;
    image.put(c.column, c.width, c.text);
    EXPECT_EQ(image.columns(c.from, c.count), c.expected);
  }
}

TEST(LineImage, ColumnsAreCutAtTheImageEnd) {
  LineImage image;
  // From column 61 on, 165 - 61 + 1 = 105 columns are left.
  EXPECT_EQ(image.columns(61, 132).size(), 105u);
  EXPECT_EQ(image.columns(166, 10).size(), 0u);
  EXPECT_EQ(image.columns(1, 0).size(), 0u);
  image.put(1, 1, "x");
  image.blank();
  EXPECT_EQ(image.text(), std::string(165, ' '));
}

TEST(LineImage, RightAlignedKeepsTheLastDigits) {
  EXPECT_EQ(right_aligned(20, 2), "20");
  // Too narrow a field loses leading digits, so 100 in two columns reads 00.
  EXPECT_EQ(right_aligned(100, 2), "00");
  EXPECT_EQ(right_aligned(80, 3), " 80");
  EXPECT_EQ(right_aligned(123, 5), "  123");
  EXPECT_EQ(right_aligned(-42, 5), "  -42");
  EXPECT_EQ(right_aligned(7, 0), "");
  // The buffer form fills all of its buffer, whatever it held.
  char buf[5] = {'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(right_aligned(buf, 42), "   42");
  EXPECT_EQ(right_aligned(std::span<char>(buf, 2), 123456), "56");
}

}  // namespace
}  // namespace tav
