// The column widths, required line widths and layout modes of the relative reports, and the
// comment text as printed under an entry.
#include "programs/tavrelat/entry_layout.h"

#include <gtest/gtest.h>

namespace tav::tavrelat {
namespace {

TEST(EntryLayout, LineageAndGenerationColumns) {
  struct Case {
    const char* name;
    int AMAXLV, DMAXLV, W1, W2;
  };
  const Case cases[] = {
      {"descendant report: no columns", 0, 7, 0, 0},
      {"2^4 - 1 = 15 with its blank is 3, at least 4", 3, 0, 4, 3},
      {"2^20 - 1 = 1048575 with its blank", 19, 0, 8, 3},
      {"9 and 12 fit in 3", 9, 12, 5, 3},
      {"-126 needs 4", 126, 0, 40, 4},
      {"a deep descendant level widens RGL", 2, 150, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lnum_width(c.AMAXLV), c.W1);
    EXPECT_EQ(rgl_width(c.AMAXLV, c.DMAXLV), c.W2);
  }
}

TEST(EntryLayout, RequiredWidthAndTwoLineMode) {
  struct Case {
    const char* name;
    const char* letters;  // ID SEX AGE REL PLACE MARRY
    int AMAXLV, DMAXLV, margin, form_width;
    bool free;
    int width;
    bool two_line, ids_second_line;
  };
  const Case cases[] = {
      // P = 4 + 3 + 3 = 10, I = 0, and the two blanks after the indentation room.
      {"plain ancestor report", "NNNNNN", 3, 0, 8, 80, false, 80, false, false},
      {"all columns on one line fit", "YYYYYY", 3, 0, 8, 255, false,
       10 + 12 + 2 + 8 + 60 + 17 + 4 + 4 + 48 + 17 + 24, false, false},
      {"places under the dates", "NNNNYY", 3, 0, 8, 132, false,
       10 + 2 + 8 + 60 + 48 + 13 + 24 - 26 - 13, true, false},
      {"and the IDs too", "YYDNYY", 3, 0, 8, 132, false,
       10 + 2 + 8 + 60 + 17 + 4 + 4 + 48 + 17 + 24 - 26 - 17 - 16, true, true},
      {"too wide without places: no second line", "YYYYNY", 3, 0, 8, 80, false,
       10 + 12 + 2 + 8 + 60 + 17 + 4 + 4 + 17, false, false},
      // Descendant report: no LNUM or RGL, I = 3 x 4 + 1.
      {"descendant report", "NNNYNN", 0, 4, 8, 80, false, 12 + 13 + 2 + 8 + 60, false, false},
      {"free format takes the form width", "YYYYYY", 0, 4, 8, 132, true, 132, false, false},
      {"free format needs its minimum", "NNNYNN", 0, 30, 8, 80, true, 12 + 91 + 2 + 8 + 30, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunLayout l;
    l.options.ID = c.letters[0];
    l.options.SEX = c.letters[1];
    l.options.AGE = c.letters[2];
    l.options.REL = c.letters[3];
    l.options.PLACE = c.letters[4];
    l.options.MARRY = c.letters[5];
    l.AMAXLV = c.AMAXLV;
    l.DMAXLV = c.DMAXLV;
    l.margin = c.margin;
    l.form_width = c.form_width;
    l.free = c.free;
    fit_layout(&l);
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.two_line, c.two_line);
    EXPECT_EQ(l.ids_second_line, c.ids_second_line);
  }
}

TEST(EntryLayout, CommentLines) {
  // Two records of one running text: a word split over the record end, a "\" line break and
  // a part in braces.
  const std::string first = "Came over in 1814 {on the brig} and far";
  const std::vector<std::string> records = {first.substr(0, 38),
                                            first.substr(38) + "med.\\Deed of 1820."};
  struct Case {
    char comm;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {'Y', {"Came over in 1814  and farmed.", "Deed of 1820."}},
      {'A', {"Came over in 1814  on the brig  and farmed.", "Deed of 1820."}},
      {'S', {"Came over in 1814 {on the brig} and farmed.", "Deed of 1820."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comm);
    EXPECT_EQ(comment_lines(records, c.comm), c.lines);
  }
  EXPECT_EQ(comment_lines({"{an unclosed brace", "runs to the end"}, 'Y'),
            std::vector<std::string>{});
  EXPECT_EQ(comment_lines({"\\\\ "}, 'S'), std::vector<std::string>{}) << "empty lines dropped";
}

}  // namespace
}  // namespace tav::tavrelat
