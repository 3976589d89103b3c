// The line breaking of the terminal's "window too small" message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/terminal_console.h"

namespace tav {
namespace {

// Feeds a table of texts and widths to wrap_words and compares the complete list of lines, so a
// lost, extra or wrongly cut line fails as surely as wrong text.
TEST(WrapWords, BreaksAtBlanksWithinTheWidth) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    const char* text;
    int width;
    Lines lines;
  } cases[] = {
      {"fits", "one two", 7, {"one two"}},
      {"breaks", "one two three", 8, {"one two", "three"}},
      {"blanks collapse at breaks", "one   two", 4, {"one", "two"}},
      {"long word cut", "abcdefghij xy", 4, {"abcd", "efgh", "ij", "xy"}},
      {"message at 70",
       "Tavrenna needs a window of at least 80 x 25; this one is 70 x 20. Please enlarge it.",
       70,
       {"Tavrenna needs a window of at least 80 x 25; this one is 70 x 20.", "Please enlarge it."}},
      {"no width", "abc", 0, {}},
      {"empty", "", 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines lines = wrap_words(c.text, c.width);
    EXPECT_EQ(lines, c.lines);
    // Lengths count bytes, and a line may fill the width exactly, as "one two" does at 7. An empty
    // result, expected for width 0, gives this loop nothing to compare.
    for (const std::string& l : lines) EXPECT_LE(l.size(), static_cast<size_t>(c.width));
  }
}

}  // namespace
}  // namespace tav
