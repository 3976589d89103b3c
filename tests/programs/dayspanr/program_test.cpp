// The date calculator in the frame, driven through the script backend: started without a
// block (as the menu's shell starts it), the results of F1, the refusal of a bad date, and
// Escape and F9 ending it.
#include <gtest/gtest.h>

#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"

namespace tav::dayspanr {
namespace {

test::SuiteResult run(const std::string& keys) {
  return test::run_suite_with({.program = "DAYSPANR", .keys = keys});
}

TEST(DayspanrProgram, ShowsSpanAgeWeekdaysAndTheMovedDate) {
  test::TempDir dir;
  const test::SuiteResult r =
      run("\"1850-02-03\" ENTER \"12 Jun 1872\" ENTER \"+8165\" F1 SNAP ESC");
  EXPECT_EQ(r.tones, 0);
  EXPECT_FALSE(r.script_ended);  // Escape left the calculator
  EXPECT_EQ(r.text_at(1, 3, 20, 39), "* * *  DAYSPANR  Date Calculator  * * *");
  EXPECT_EQ(r.text_at(1, 4, 17, 45), "Proleptic Gregorian calendar, years 1 to 9999");
  EXPECT_EQ(r.text_at(1, 12, 33, 18), "Sunday, 3 Feb 1850");
  EXPECT_EQ(r.text_at(1, 13, 33, 22), "Wednesday, 12 Jun 1872");
  EXPECT_EQ(r.text_at(1, 14, 33, 38), "8165 days (22 years, 4 months, 9 days)");
  EXPECT_EQ(r.text_at(1, 15, 33, 26), "22 years, 4 months, 9 days");
  EXPECT_EQ(r.text_at(1, 16, 33, 34), "1872-06-12  Wednesday, 12 Jun 1872");
}

TEST(DayspanrProgram, ABadDateSoundsTheToneAndSaysWhich) {
  test::TempDir dir;
  const test::SuiteResult r = run("\"1850-02-03\" ENTER \"30.02.1872\" F1 SNAP F9");
  EXPECT_EQ(r.tones, 1);
  EXPECT_FALSE(r.script_ended);  // F9 left the calculator
  EXPECT_EQ(r.row(1, 25).substr(4, 45), "Not a date of the years 1 to 9999: 30.02.1872");
  EXPECT_EQ(r.text_at(1, 12, 33, 18), "Sunday, 3 Feb 1850");
  EXPECT_EQ(r.text_at(1, 14, 33, 10), "          ");
}

TEST(DayspanrProgram, OtherFunctionKeysOnlySoundTheTone) {
  test::TempDir dir;
  const test::SuiteResult r = run("F5 F10 SNAP");
  EXPECT_EQ(r.tones, 2);
  EXPECT_TRUE(r.script_ended);
}

}  // namespace
}  // namespace tav::dayspanr
