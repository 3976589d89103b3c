/*
 * Checks that a Screen of 25 rows and 80 columns, counted from 1, drops whatever falls outside it.
 */
#include "common/platform/screen.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(Screen, WritesClipAtTheRightEdge) {
  Screen s;
  s.write_at(3, 78, "abcdef");
  EXPECT_EQ(s.text(3, 78, 3), "abc");
  // Columns 78 to 80 take "abc", and the cursor stops one past the edge.
  EXPECT_EQ(s.cursor_col(), 81);
}

TEST(Screen, OutsideCellsReadAsBlanks) {
  Screen s;
  s.put(0, 0, Cell{'x', 1});
  s.put(26, 81, Cell{'x', 1});
  EXPECT_EQ(s.cell(0, 0).ch, ' ');
  EXPECT_EQ(s.cell(26, 81).ch, ' ');
}

}  // namespace
}  // namespace tav
