// Reading typed dates: the forms the data-entry program accepts, the menu's three formats,
// and what is refused.
#include "common/database/date_reader.h"

#include <gtest/gtest.h>

namespace tav::db {
namespace {

// Month and day travel as one number, month * 100 + day, so "3 Feb 1850" gives 1850 and 203. A
// part left out is 0: "Feb 1850" gives 200, "3 Feb" gives year 0. Empty text succeeds with all
// zeros, which differs from a refusal.
TEST(ReadTypedDate, Readable) {
  struct Case {
    const char* name;
    const char* text;
    int code;
    TypedDate want;
  } cases[] = {
      {"day month year", "3 Feb 1850", 1, {1850, 203, false}},
      {"capitals and a comma", "03 FEB, 1850", 1, {1850, 203, false}},
      {"long month name", "3 February 1850", 1, {1850, 203, false}},
      {"month year", "Feb 1850", 1, {1850, 200, false}},
      {"year", "1850", 1, {1850, 0, false}},
      {"about a year", "abt 1850", 1, {1850, 0, true}},
      {"about a full date", "ABT 12 Jun 1872", 1, {1872, 612, true}},
      {"blanks around", "   1873  ", 1, {1873, 0, false}},
      {"empty", "", 1, {0, 0, false}},
      {"blanks", "      ", 1, {0, 0, false}},
      {"menu format 1", "02-03-1850", 1, {1850, 203, false}},
      {"menu format 1 with slashes", "2/3/1850", 1, {1850, 203, false}},
      {"menu format 2", "03.02.1850", 2, {1850, 203, false}},
      {"menu format 3", "1850.02.03", 3, {1850, 203, false}},
      {"other code counts as 1", "02-03-1850", 7, {1850, 203, false}},
      {"leap day", "29 Feb 1852", 1, {1852, 229, false}},
      {"day month without year", "3 Feb", 1, {0, 203, false}},
      {"deceased", "Deceased", 1, {9999, 0, false}},
  };
  for (const Case& c : cases) {
    std::optional<TypedDate> got = read_typed_date(c.text, c.code);
    // Stops the test at a refused row, since the next line dereferences the optional.
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_EQ(*got, c.want) << c.name;
  }
}

// Some rows fail only under their code: "13.02.1850" with code 1 puts the month first, so the
// month is 13. 1900 divides by 100 but not by 400, so it has no 29 February. Typed "9999" is
// refused although "Deceased" yields that year.
TEST(ReadTypedDate, Refused) {
  struct Case {
    const char* name;
    const char* text;
    int code;
  } cases[] = {
      {"30th of February", "30 Feb 1850", 1},
      {"29 February of 1900", "29 Feb 1900", 1},
      {"month 13", "13-01-1850", 1},
      {"not a month", "3 Fbr 1850", 1},
      {"words", "sometime", 1},
      {"year 9999", "9999", 1},
      {"five-digit year", "18500", 1},
      {"day 0", "0 Feb 1850", 1},
      {"four parts", "3 Feb 1850 12", 1},
      {"stray character", "3 Feb 1850?", 1},
      {"day and month swapped by format", "13.02.1850", 1},
      {"year 0", "0", 1},
  };
  for (const Case& c : cases) EXPECT_FALSE(read_typed_date(c.text, c.code).has_value()) << c.name;
}

TEST(TypedDateText, ReadsBackUnchanged) {
  const TypedDate dates[] = {{1850, 203}, {1850, 200}, {1850, 0}, {0, 203}, {0, 0}, {9999, 0}};
  for (const TypedDate& d : dates) {
    const std::string text = typed_date_text(d.year, d.mmdd);
    // An empty optional compares unequal to any date, so a refusal fails here without a
    // dereference.
    EXPECT_EQ(read_typed_date(text, 1), d) << text;
  }
  // The loop above would pass with any spelling the reader accepts; these two lines fix the exact
  // wording.
  EXPECT_EQ(typed_date_text(1850, 203), "3 Feb 1850");
  EXPECT_EQ(typed_date_text(9999, 0), "deceased");
}

}  // namespace
}  // namespace tav::db
