// The chart date, the age at death and the chart numbers, from tables of cases.
#include "programs/tavchart/chart_text.h"

#include <gtest/gtest.h>

namespace tav::tavchart {
namespace {

TEST(ChartText, Dates) {
  struct Case {
    const char* name;
    // mmdd holds month times 100 plus day: 312 is 12 March and 300 is March with the day unknown.
    int year, mmdd;
    const char* text;
    const char* used;
  };
  const Case cases[] = {
      {"unknown", 0, 0, "           ", ""},
      {"year only", 1850, 0, "       1850", "1850"},
      {"month and year", 1850, 300, "   Mar 1850", "Mar 1850"},
      {"day month year", 1850, 312, "12 Mar 1850", "12 Mar 1850"},
      {"one-digit day", 1850, 1205, " 5 Dec 1850", " 5 Dec 1850"},
      {"month 0 with a day", 1850, 7, " 7 ??? 1850", " 7 ??? 1850"},
      {"month 13 keeps its place blank", 1850, 1310, "10     1850", "10     1850"},
      {"year 9999", 9999, 0, "           ", "    "},
      {"no year", 0, 412, "12 Apr     ", "12 Apr     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChartDate d = chart_date(c.year, c.mmdd);
    // In each case text fills 11 columns, so dates line up whatever is missing; used_part() drops
    // the empty columns on the left but keeps the blank of a one-digit day.
    EXPECT_EQ(d.text, c.text);
    EXPECT_EQ(d.used_part(), c.used);
  }
}

// From 5 May 1800 to 4 May 1870 the year difference of 70 loses one, as the birthday is not
// reached. With a month/day missing the plain difference stands, marked with a question mark.
TEST(ChartText, AgeAtDeath) {
  struct Case {
    const char* name;
    int by, bmd, dy, dmd;
    const char* age;
  };
  const Case cases[] = {
      {"both dates known", 1800, 505, 1870, 504, " 69 "},
      {"birthday reached", 1800, 505, 1870, 505, " 70 "},
      {"a month/day missing", 1800, 0, 1870, 504, " 70?"},
      {"no birth year", 0, 505, 1870, 504, ""},
      {"death only as 9999", 1800, 505, 9999, 0, ""},
      {"no death", 1800, 505, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::PersonRecord p;
    p.set_BYEAR(c.by);
    p.set_BMMDD(c.bmd);
    p.set_DYEAR(c.dy);
    p.set_DMMDD(c.dmd);
    EXPECT_EQ(chart_age(p), c.age);
  }
}

// A chart covers four generations, so lineages 1 to 15 share 0-1. Lineage 255 halves three times
// to 31, the 16th entry of generation 4, hence 4-16.
TEST(ChartText, ChartNumbers) {
  struct Case {
    Lineage n;
    const char* number;
  };
  const Case cases[] = {
      {1, "0-1"},
      {2, "0-1"},
      {15, "0-1"},
      {16, "4-1"},
      {31, "4-16"},
      {32, "4-1"},
      {255, "4-16"},
      {256, "8-1"},
      {Lineage{1} << 52, "52-1"},
      {(Lineage{1} << 54) - 1, "52-4503599627370496"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(chart_number(c.n), c.number);
  }
  EXPECT_EQ(generation_of(1), 0);
  // The generation is the place of the highest set bit; the 5 in the low bits changes nothing.
  EXPECT_EQ(generation_of((Lineage{1} << 53) + 5), 53);
}

}  // namespace
}  // namespace tav::tavchart
