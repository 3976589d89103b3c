// The outline line: name forms, the date text and the spouse part, case by case.
#include <gtest/gtest.h>

#include "programs/tavexorg/outline_line.h"

namespace tav::tavexorg {
namespace {

// Dates are a year and month * 100 + day: 112 is 12 January and 330 is 30 March. The zero defaults
// stand for unknown parts.
db::PersonRecord person(std::string_view surname, std::string_view given, char sex, int by = 0,
                        int bmd = 0, int dy = 0, int dmd = 0) {
  db::PersonRecord p;
  p.set_SURNAME(surname);
  p.set_GIVEN(given);
  p.set_SEX(sex);
  p.set_BYEAR(by);
  p.set_BMMDD(bmd);
  p.set_DYEAR(dy);
  p.set_DMMDD(dmd);
  return p;
}

TEST(OutlineDate, KnownParts) {
  struct Case {
    const char* name;
    int year, mmdd;
    const char* text;
  } cases[] = {
      {"full", 1850, 112, "12 Jan 1850"},
      {"one-digit day", 1850, 105, " 5 Jan 1850"},
      {"year alone", 1875, 0, " ??? 1875"},
      {"no year", 0, 112, "12 Jan"},
      {"unknown", 0, 0, ""},
      {"year 9999", 9999, 0, " ???"},
      {"month 13 skipped", 1900, 1305, " 5 1900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outline_date(c.year, c.mmdd), c.text);
  }
}

TEST(OutlineLine, Forms) {
  const db::PersonRecord john = person("Smith", "John", 'M', 1850, 112, 1921, 330);
  const db::PersonRecord ann = person("Smith", "Ann", 'F', 1875, 0);
  const db::PersonRecord mary = person("Jones", "Mary", 'F');
  const db::PersonRecord bob = person("Brown", "Robert Lee", 'M');
  const db::PersonRecord nodates = person("Low", "Kim", 'F');
  const db::PersonRecord dead = person("Low", "Kim", 'F', 0, 0, 1900, 0);
  // The depth gives one leading blank per generation. A spouse flagged true but without a record
  // prints as "(unknown)". The options are name format, dates, spouse and surname substitution,
  // and each included part brings its comma even when empty, hence "LOW,Kim,, ". With substitution
  // a wife takes her husband's surname with a star and he loses it in the spouse part; a husband,
  // or a wife whose husband has no record, keeps the usual form.
  struct Case {
    const char* name;
    db::PersonRecord who;
    int depth;
    SpouseFacts spouse;
    OutlineOptions options;
    const char* line;
  } cases[] = {
      {"base, format 1", john, 0, {true, mary}, {}, "SMITH,John,12 Jan 1850-30 Mar 1921,m.Mary Jones "},
      {"child, unknown husband", ann, 1, {true, std::nullopt}, {}, " SMITH,Ann, ??? 1875,m.(unknown) "},
      {"no dates known", nodates, 0, {}, {}, "LOW,Kim,, "},
      {"death only", dead, 0, {}, {}, "LOW,Kim,- ??? 1900, "},
      {"nothing included", john, 2, {true, mary}, {1, false, false, false}, "  SMITH,John "},
      {"format 2", ann, 0, {true, bob}, {2, false, true, false}, "Ann Smith,m.Robert Lee Brown "},
      {"substituted wife", ann, 0, {true, bob}, {2, false, true, true}, "Ann Brown*,m.Robert Lee "},
      {"husband not substituted", john, 0, {true, mary}, {2, false, true, true}, "John Smith,m.Mary Jones "},
      {"no spouse recorded: no substitution", ann, 0, {true, std::nullopt}, {2, false, true, true},
       "Ann Smith,m.(unknown) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outline_line(c.who, c.depth, c.spouse, c.options), c.line);
  }
}

// The long name comes to 19 + 1 + 28 = 48 characters and so prints whole. In "Ann  Marie" the pair
// of blanks ends the name, and "Marie" is dropped.
TEST(OutlineName, EndsAtFirstPairOfBlanksAndFifty) {
  const db::PersonRecord p = person("Vanderbilt-Ashworth", "Johannes Maximilian Frederik", 'M');
  const std::string n = outline_name(p, 1);
  EXPECT_EQ(n, "VANDERBILT-ASHWORTH,Johannes Maximilian Frederik");
  const db::PersonRecord gap = person("Lee", "Ann  Marie", 'F');
  EXPECT_EQ(outline_name(gap, 1), "LEE,Ann");
}

}  // namespace
}  // namespace tav::tavexorg
