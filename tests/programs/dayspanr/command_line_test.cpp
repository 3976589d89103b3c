// The date calculator's command line: what scripts get on standard output and error, and the
// exit status, from a table of argument pairs.
#include "programs/dayspanr/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "programs/dayspanr/calendar.h"

namespace tav::dayspanr {
namespace {

// Calls run_command_line in the test's own process, with string streams standing in for standard
// output and error, and compares status and both texts exactly. One table holds arguments that
// succeed and must leave the error stream empty; the other holds refusals that must leave the
// output stream empty. The last test goes past the command line and calls the calendar's parsing
// and formatting functions directly.
struct Answer {
  int status;
  std::string out, err;
};

// The arguments go in without a program name: a single date here is the one-argument case. Streams
// are new for each call, so no text carries over between rows.
Answer run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = run_command_line(args, out, err);
  return {status, out.str(), err.str()};
}

// Spans count whole years, then months, then days. From 1999-01-31, one year and one month reach
// 2000-02-29, cut to the month's end, and one day more gives 2000-03-01; in days that is 365 + 30
// = 395. Backwards, only the day total takes the minus sign.
TEST(DayspanrCommandLine, Answers) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {"span", {"1850-02-03", "1872-06-12"}, "8165 days (22 years, 4 months, 9 days)\n"},
      {"span backwards", {"1872-06-12", "1850-02-03"}, "-8165 days (22 years, 4 months, 9 days)\n"},
      {"add", {"1850-02-03", "+8165"}, "1872-06-12\n"},
      {"subtract", {"1872-06-12", "-8165"}, "1850-02-03\n"},
      {"same day", {"2000-01-01", "2000-01-01"}, "0 days (0 years, 0 months, 0 days)\n"},
      {"one of each", {"1999-01-31", "2000-03-01"}, "395 days (1 year, 1 month, 1 day)\n"},
      {"month end cut (31 Jan + 1 month = 28 Feb)",
       {"2001-01-31", "2001-02-28"},
       "28 days (0 years, 1 month, 0 days)\n"},
      {"leap birthday (cut to 28 Feb)",
       {"2000-02-29", "2001-02-28"},
       "365 days (1 year, 0 months, 0 days)\n"},
      {"leap day added", {"1900-02-28", "+1"}, "1900-03-01\n"},
      {"leap century", {"2000-02-28", "+1"}, "2000-02-29\n"},
      {"named month", {"3 Feb 1850", "12 June 1872"}, "8165 days (22 years, 4 months, 9 days)\n"},
      {"menu formats", {"02-03-1850", "12.06.1872"}, "8165 days (22 years, 4 months, 9 days)\n"},
      {"year first with points", {"1850.02.03", "+0"}, "1850-02-03\n"},
      {"whole range",
       {"0001-01-01", "9999-12-31"},
       "3652058 days (9998 years, 11 months, 30 days)\n"},
      {"last day", {"9999-12-30", "+1"}, "9999-12-31\n"},
      {"one day", {"1850-02-03", "1850-02-04"}, "1 day (0 years, 0 months, 1 day)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer a = run(c.args);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, c.out);
    EXPECT_EQ(a.err, "");
  }
}

// The message repeats the rejected argument as typed, so an empty one leaves just a blank after
// the colon. A day count too large for 64 bits is refused as a number, while +1 after 9999-12-31
// is a valid number whose result is out of range.
TEST(DayspanrCommandLine, RefusalsAreOneLineOnStandardErrorWithStatus2) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {"30 February",
       {"1850-02-30", "1872-06-12"},
       "dayspanr: not a date of the years 1 to 9999: 1850-02-30\n"},
      {"second bad",
       {"1850-02-03", "1872-13-01"},
       "dayspanr: not a date of the years 1 to 9999: 1872-13-01\n"},
      {"year 0", {"0000-01-01", "+1"}, "dayspanr: not a date of the years 1 to 9999: 0000-01-01\n"},
      {"year 10000",
       {"10000-01-01", "+1"},
       "dayspanr: not a date of the years 1 to 9999: 10000-01-01\n"},
      {"no leap day in 1900",
       {"29 Feb 1900", "+1"},
       "dayspanr: not a date of the years 1 to 9999: 29 Feb 1900\n"},
      {"words", {"yesterday", "+1"}, "dayspanr: not a date of the years 1 to 9999: yesterday\n"},
      {"mixed separators",
       {"1850-02.03", "+1"},
       "dayspanr: not a date of the years 1 to 9999: 1850-02.03\n"},
      {"empty", {"", "+1"}, "dayspanr: not a date of the years 1 to 9999: \n"},
      {"days not a number", {"1850-02-03", "+12x"}, "dayspanr: not a number of days: +12x\n"},
      {"a lone sign", {"1850-02-03", "+"}, "dayspanr: not a number of days: +\n"},
      {"huge days",
       {"1850-02-03", "+99999999999999999999"},
       "dayspanr: not a number of days: +99999999999999999999\n"},
      {"past 9999",
       {"9999-12-31", "+1"},
       "dayspanr: the result falls outside the years 1 to 9999\n"},
      {"before year 1",
       {"0001-01-01", "-1"},
       "dayspanr: the result falls outside the years 1 to 9999\n"},
      {"one argument",
       {"1850-02-03"},
       "usage: dayspanr DATE DATE | dayspanr DATE +DAYS | dayspanr DATE -DAYS\n"},
      {"three arguments",
       {"1850-02-03", "+1", "+2"},
       "usage: dayspanr DATE DATE | dayspanr DATE +DAYS | dayspanr DATE -DAYS\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer a = run(c.args);
    EXPECT_EQ(a.status, kExitBadInput);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, c.err);
  }
}

TEST(DayspanrCalendar, WeekdaysAndForms) {
  const auto date = parse_date("  3 feb 1850 ");
  // Stops the test here if parsing failed, since the next line dereferences the result.
  ASSERT_TRUE(date);
  EXPECT_EQ(long_text(*date), "Sunday, 3 Feb 1850");
  EXPECT_EQ(iso_text(*parse_date("1-1-1")), "0001-01-01");  // month first, year last
  EXPECT_EQ(long_text(*parse_date("1872-06-12")), "Wednesday, 12 Jun 1872");
  // The long form leaves the year unpadded, where iso_text fills it to four digits.
  EXPECT_EQ(long_text(*parse_date("0001-01-01")), "Monday, 1 Jan 1");
}

}  // namespace
}  // namespace tav::dayspanr
