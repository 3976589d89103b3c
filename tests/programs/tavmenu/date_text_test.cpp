/*
 * Checks the conversions between a DateTime and the texts of the menu's date and time fields, in
 * both directions. The format code, taken from the first option byte of the shared block, chooses
 * the order of day, month and year. Parsing replaces only the date or the time of the DateTime
 * passed in, and it checks the form of the numbers, not whether the clock would accept them.
 */
#include "programs/tavmenu/date_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace tav::tavmenu {
namespace {

// Six different one-digit values make a swapped part or a lost leading zero visible.
const DateTime kDay{2026, 2, 3, 4, 5, 6};

TEST(DateText, ShowsEachFormat) {
  struct Case {
    const char* name;
    int code;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"MM-DD-YYYY", 1, "02-03-2026"}, {"DD.MM.YYYY", 2, "03.02.2026"},
      {"YYYY.MM.DD", 3, "2026.02.03"}, {"0 behaves as 1", 0, "02-03-2026"},
      {"4 behaves as 1", 4, "02-03-2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(format_date_text(kDay, c.code), c.text);
    // The base differs from kDay in each part, so the result shows which parts come from the text
    // and which from the base.
    const auto back = parse_date_text(c.text, c.code, DateTime{1999, 9, 9, 1, 2, 3});
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (DateTime{2026, 2, 3, 1, 2, 3})) << "the time is kept";
  }
  EXPECT_EQ(format_time_text(kDay), "04:05:06");
}

// The digit "3" is byte 51, no valid code, and so counts as 1, as an empty option does.
TEST(DateText, TheFormatCodeComesFromTheFirstByte) {
  EXPECT_EQ(date_format_code(std::string(1, '\x03')), 3);
  EXPECT_EQ(date_format_code(std::string(1, '\x02')), 2);
  EXPECT_EQ(date_format_code(std::string(1, '\x01')), 1);
  EXPECT_EQ(date_format_code("3"), 1) << "the byte 3, not the digit";
  EXPECT_EQ(date_format_code(""), 1);
}

// Blanks around a number are accepted, but a part that is all blank is refused. Two-digit years
// fall into 1980 to 2079: 99 gives 1999 and 26 gives 2026.
TEST(DateText, ReadsTypedDates) {
  struct Case {
    const char* name;
    const char* text;
    int code;
    bool ok;
    int year, month, day;
  };
  const std::vector<Case> cases = {
      {"separators are not checked", "12/24/2026", 1, true, 2026, 12, 24},
      {"blanks around a part", " 1- 2-2026 ", 1, true, 2026, 1, 2},
      {"30 February is read; the clock refuses it", "02-30-2026", 1, true, 2026, 2, 30},
      {"a two-digit year after 1980", "12-24-99  ", 1, true, 1999, 12, 24},
      {"a two-digit year before 1980", "12-24-26  ", 1, true, 2026, 12, 24},
      {"a letter", "1a-24-2026", 1, false, 0, 0, 0},
      {"an empty day", "12-  -2026", 1, false, 0, 0, 0},
      {"cut short", "12-24", 1, false, 0, 0, 0},
      {"day first", "24.12.2026", 2, true, 2026, 12, 24},
      {"year first", "2026.12.24", 3, true, 2026, 12, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto t = parse_date_text(c.text, c.code, DateTime{});
    ASSERT_EQ(t.has_value(), c.ok);
    // A refused text has no value to compare; the zeros in its row are fillers.
    if (!t) continue;
    EXPECT_EQ(t->year, c.year);
    EXPECT_EQ(t->month, c.month);
    EXPECT_EQ(t->day, c.day);
  }
}

// Blank seconds count as 0, while a blank hour is refused.
TEST(DateText, ReadsTypedTimes) {
  EXPECT_EQ(parse_time_text("10:11:12", kDay), (DateTime{2026, 2, 3, 10, 11, 12}));
  EXPECT_EQ(parse_time_text("10:11   ", kDay), (DateTime{2026, 2, 3, 10, 11, 0}));
  EXPECT_EQ(parse_time_text("25:00:00", kDay), (DateTime{2026, 2, 3, 25, 0, 0}))
      << "read as typed; the clock refuses it";
  EXPECT_FALSE(parse_time_text("  :11:12", kDay));
  EXPECT_FALSE(parse_time_text("1x:11:12", kDay));
}

}  // namespace
}  // namespace tav::tavmenu
