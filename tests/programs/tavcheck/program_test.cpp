// TAVCHECK run in-process with key scripts: the main screen, a validation to a report file
// (golden reports over a troubled family and the demo family), the switch line, F6 and a
// validation of the saved set, the options and the parameters with TAVCHECK.OPT, and the
// messages of damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/database/builder.h"
#include "common/database/demo_family.h"
#include "common/frame/state_block.h"
#include "tests/support/report_checks.h"
#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"

namespace tav::tavcheck::test {
namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() { block_ = initialized_block(); }

  void write(db::DatabaseBuilder& b) { ASSERT_TRUE(b.write(host_, db::DbFileNames{}).ok()); }
  tav::test::SuiteResult run(const std::string& keys) {
    tav::test::SuiteResult r = tav::test::run_suite_with(
        {.program = "TAVCHECK", .keys = keys, .now = "1992-04-01 09:30:00", .block = block_});
    block_ = r.block;
    return r;
  }
  std::string report() const { return dir_.read("REPORT.FIL"); }

  tav::test::TempDir dir_;
  Host host_;
  SharedState block_;
};

// Full file to the report file as offered, no echo, a key after the summary.
constexpr const char* kRunToFile = "F5 \"1\" \"3\" ENTER \"N\" SPACE ";

// Columns `col` ... of a snapshot row (counted in screen cells, not UTF-8 bytes).
std::string cells(const std::string& row, int col, int len) {
  return tav::test::snapshot_cells(row, col, len);
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void expect_golden(const std::string& name, const std::string& actual) {
  tav::test::expect_golden_file("tavcheck", name, actual);
}

// Five persons with errors of most kinds:
//   1 John Smith (M, 1850-1960) and 2 Mary Brown (F, 1852-1915), married 1862;
//   3 Tom Jones (M, 1880-1950), 4 Ann Smith (U, 1882-1950), 5 Bob Smith (M, born 1993),
//   their children.
db::DatabaseBuilder troubled_family() {
  db::DatabaseBuilder b;
  int john = b.person("Smith", "John", 'M').born(1850, 203).died(1960);
  int mary = b.person("Brown", "Mary", 'F').born(1852).died(1915);
  b.marry(john, mary).on(1862, 612);
  b.person("Jones", "Tom", 'M').born(1880).died(1950).parents(john, mary);
  b.person("Smith", "Ann", 'U').born(1882, 229).died(1950).parents(john, mary);
  b.person("Smith", "Bob", 'M').born(1993).parents(john, mary);
  return b;
}

TEST_F(ProgramTest, MainScreenShowsFilesPrinterKeysAndOptions) {
  db::DatabaseBuilder b = troubled_family();
  write(b);
  tav::test::SuiteResult r = run("SNAP");
  EXPECT_EQ(cells(r.row(1, 3), 21, 37), "* * *  Data Validation Program  * * *");
  EXPECT_EQ(cells(r.row(1, 6), 8, 25), "NAME File: C:TAVREN  .NAM");
  EXPECT_EQ(cells(r.row(1, 9), 8, 25), "SELECT   : C:SELECT  .WRK");
  EXPECT_EQ(trimmed(cells(r.row(1, 5), 38, 40)), "PRINTER Parameters:");
  EXPECT_EQ(trimmed(cells(r.row(1, 11), 5, 74)),
            "PRESS Function Key to Select Option        Data Validation OPTIONS");
  EXPECT_EQ(trimmed(cells(r.row(1, 17), 5, 74)),
            "F6  Build SELECT File of ERROR ID's        5. Age at Birth of Child");
  EXPECT_EQ(trimmed(cells(r.row(1, 23), 48, 31)), "B. Sex of Spouse");
  EXPECT_EQ(trimmed(cells(r.row(1, 19), 5, 30)), "F9  RETURN to MAIN MENU");
  // Every option is on: its key stands in slot 6.
  EXPECT_EQ(r.screen.cell(13, 48).attr, r.screen.cell(3, 22).attr);
}

TEST_F(ProgramTest, ReportOfTheTroubledFamily) {
  db::DatabaseBuilder b = troubled_family();
  write(b);
  // The script ends at the closing message.
  tav::test::SuiteResult r = run("F5 \"1\" \"3\" ENTER \"N\"");
  expect_golden("troubled_family.txt", report());
  EXPECT_EQ(trimmed(r.final_row(25)), std::string(23, ' ') + "Found 10 errors for 4 records...");
  EXPECT_EQ(r.final_row(14).substr(41, 5), "    2");  // option 2's count
  EXPECT_EQ(r.final_row(22).substr(4, 29), "Processing  5  of  5  records");
  // The counts beside the options are blanked once the message was seen.
  r = run(kRunToFile);
  EXPECT_EQ(r.final_row(14).substr(41, 5), "     ");
}

// Many errors: the counts beside the options are drawn in batches, yet a key handled during the
// run and the closing message see every error counted so far.
TEST_F(ProgramTest, TheCountsAreCurrentAtAKeyAndAtTheEnd) {
  db::DatabaseBuilder b;
  constexpr int kPersons = 150;  // each with sex code X: one error of option 9
  for (int k = 0; k < kPersons; ++k) b.person("Smith", "John", 'X');
  write(b);
  // A typed-ahead key is seen at every poll: one per person while the birth-year table is
  // built, then one before each person and one before each error. The 350th comes before
  // the error of person 100 and opens the switch line with 99 errors found; ENTER closes it
  // each time.
  std::string keys = "F5 \"1\" \"3\" ENTER \"N\"";
  for (int k = 1; k < 350; ++k) keys += " @SPACE ENTER";
  keys += " @SPACE SNAP ENTER";
  tav::test::SuiteResult r = run(keys);
  EXPECT_NE(r.row(1, 25).find("F5 Quit"), std::string::npos) << r.row(1, 25);
  EXPECT_EQ(cells(r.row(1, 21), 42, 5), "   99");  // option 9's count
  EXPECT_NE(r.final_row(25).find("Found 150 errors for 150 records..."), std::string::npos)
      << r.final_row(25);
  EXPECT_EQ(r.final_row(21).substr(41, 5), "  150");
}

TEST_F(ProgramTest, ReportOfTheDemoFamily) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  run(kRunToFile);
  expect_golden("demo_family.txt", report());
}

TEST_F(ProgramTest, ErrorSetIsSavedAndValidatedAgain) {
  db::DatabaseBuilder b = troubled_family();
  write(b);
  tav::test::SuiteResult r = run("F6 SNAP SPACE");
  EXPECT_NE(r.row(1, 25).find("No Error ID's to be written..."), std::string::npos);
  EXPECT_FALSE(dir_.exists("SELECT.WRK"));
  // Only options 2 and 9 on: John (age 110), Ann (sex U), Bob (age -1).
  block_.options[12] = "YYYY X10050148021136522MF0516";
  r = run(std::string(kRunToFile) + "F6 F5 \"2\" SNAP ESC");
  EXPECT_TRUE(dir_.exists("SELECT.WRK"));
  EXPECT_EQ(cells(r.row(1, 22), 5, 29), "Processing  3  of  5  records");
}

TEST_F(ProgramTest, EchoedErrorsAndTheSwitchLine) {
  db::DatabaseBuilder b = troubled_family();
  write(b);
  block_.file_names[fn::kPrinterDevice] = "SCRN:";
  // The screen needs no question; a key typed ahead opens the switch line, F2 switches Error
  // Pause on, and the first error waits (the script ends there).
  tav::test::SuiteResult r = run("F5 \"1\" @SPACE SNAP F2 SNAP ENTER");
  EXPECT_EQ(trimmed(r.row(1, 25)),
            "  F1 Counter OffF2 Error Pause OffF3 Error Echo On F4 Error Beep On  F5 Quit");
  EXPECT_NE(r.row(2, 25).find("Error Pause On"), std::string::npos);
  EXPECT_EQ(trimmed(r.final_row(25)), " Waiting  ID=1     Age = 110");
  EXPECT_EQ(r.tones, 1);  // Error Beep
  // Escape at the wait opens the switch line; F5 stops, and the summary counts what was found.
  r = run("F5 \"1\" @SPACE F2 ENTER ESC F5 SNAP SPACE");
  EXPECT_NE(r.row(1, 25).find("Found 1 errors for 1 records..."), std::string::npos);
  EXPECT_FALSE(dir_.exists("REPORT.FIL"));
}

TEST_F(ProgramTest, OptionsAreToggledIntoEntry12) {
  db::DatabaseBuilder b = troubled_family();
  write(b);
  tav::test::SuiteResult r = run("F3 \"1\" \"a\" \"x\" \"B\" ENTER");
  EXPECT_EQ(r.block.options[12], "YYYY X10050148021136522MF1021");
  EXPECT_EQ(r.tones, 1);
  EXPECT_NE(r.screen.cell(13, 48).attr, r.screen.cell(3, 22).attr);
  EXPECT_EQ(r.screen.cell(14, 48).attr, r.screen.cell(3, 22).attr);
}

TEST_F(ProgramTest, ParametersAreSavedAndLoaded) {
  db::DatabaseBuilder b = troubled_family();
  write(b);
  // HIAGE becomes 120, then SAVE and End.
  tav::test::SuiteResult r = run("F4 TAB TAB TAB TAB TAB TAB \"120\" F2 F1");
  EXPECT_EQ(r.block.options[12], "YYYY X12050148021136522MF4095");
  EXPECT_EQ(dir_.read("TAVCHECK.OPT"), "\"TAVCHECK\"\r\n\"YYYY X12050148021136522MF4095\"\r\n");
  // A new use of the suite reads the file at start-up.
  block_.options[12].clear();
  r = run("F4 SNAP ESC");
  EXPECT_EQ(cells(r.row(1, 17), 63, 7), "Max=120");
  // LOAD: a foreign file is refused and nothing changes.
  dir_.write("TAVCHECK.OPT", "\"OTHER\"\r\n\"NNNN X10050148021136522MF0000\"\r\n");
  block_.options[12] = "YYYY X12050148021136522MF4095";
  r = run("F4 F3 SNAP SPACE F1");
  EXPECT_NE(r.row(1, 25).find("Error Reading TAVCHECK.OPT..."), std::string::npos);
  EXPECT_EQ(r.block.options[12], "YYYY X12050148021136522MF4095");
  EXPECT_EQ(r.tones, 1);
  // LOAD of a missing file names the error and the step.
  fs::remove(dir_.file("TAVCHECK.OPT"));
  r = run("F4 F3 SNAP SPACE ESC");
  EXPECT_NE(r.row(1, 25).find("Unable to Open TAVCHECK.OPT... 53  1"), std::string::npos);
}

TEST_F(ProgramTest, DamagedParameterFileAtStartUp) {
  db::DatabaseBuilder b = troubled_family();
  write(b);
  struct Case {
    const char* name;
    const char* file;
    const char* mask_row;  // what the options panel shows of option 1's row
  } cases[] = {
      {"short string", "\"TAVCHECK\"\r\n\"YY\"\r\n", "1. Invalid Dates"},
      {"one item", "\"TAVCHECK\"\r\n", "1. Invalid Dates"},
      {"binary", "\x01\x02\x03\xFF\"", "1. Invalid Dates"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.write("TAVCHECK.OPT", c.file);
    block_.options[12].clear();
    tav::test::SuiteResult r = run("SNAP " + std::string(kRunToFile));
    EXPECT_EQ(cells(r.row(1, 13), 48, 16), c.mask_row);
    EXPECT_TRUE(dir_.exists("REPORT.FIL"));
  }
}

TEST_F(ProgramTest, MissingDatabaseReturnsToTheMainScreen) {
  tav::test::SuiteResult r = run("F5 SNAP SPACE SNAP");
  EXPECT_NE(r.row(1, 25).find("C:TAVREN  .NAM"), std::string::npos);
  EXPECT_EQ(cells(r.row(2, 3), 21, 37), "* * *  Data Validation Program  * * *");
}

}  // namespace
}  // namespace tav::tavcheck::test

namespace tav::tavcheck::test {
namespace {

TEST_F(ProgramTest, PrinterReportWithMarginWidthAndPages) {
  db::DatabaseBuilder b = troubled_family();
  write(b);
  // Form length 10: a new page once more than 9 lines stand on one; width 40 cuts lines.
  block_.printer_setup[0][pp::kLength] = 10;
  block_.printer_setup[0][pp::kWidth] = 40;
  // F2: the margin becomes 5 (the fifth field; this panel has no OFFSET).
  tav::test::SuiteResult r = run("F2 TAB TAB TAB TAB \" 5\" F1 SNAP F5 \"1\" \"2\" \"Y\" SPACE");
  EXPECT_EQ(cells(r.row(1, 8), 45, 10), "MARGIN:  5");
  EXPECT_EQ(trimmed(cells(r.row(1, 8), 58, 20)), "");  // no OFFSET
  expect_golden("troubled_family_printer.txt", dir_.read("LPT1.PRN"));
}

}  // namespace
}  // namespace tav::tavcheck::test

namespace tav::tavcheck::test {
namespace {

TEST_F(ProgramTest, ANewNameFileForgetsTheErrorsFound) {
  db::DatabaseBuilder b = troubled_family();
  write(b);
  // F1: the selection file gets another name (TAB to its field); the errors stay.
  tav::test::SuiteResult r =
      run(std::string(kRunToFile) + "F1 TAB TAB TAB \"C:ERRORS  .WRK\" F1 F6");
  EXPECT_EQ(r.block.file_names[fn::kSelectionSet], "C:ERRORS  .WRK");
  EXPECT_TRUE(dir_.exists("ERRORS.WRK"));
  // Another name file: nothing is left to save.
  r = run(std::string(kRunToFile) + "F1 \"C:OTHER   .NAM\" F1 F6 SNAP SPACE");
  EXPECT_EQ(r.block.file_names[fn::kNameFile], "C:OTHER   .NAM");
  EXPECT_NE(r.row(1, 25).find("No Error ID's to be written..."), std::string::npos);
}

}  // namespace
}  // namespace tav::tavcheck::test

namespace tav::tavcheck::test {
namespace {

TEST_F(ProgramTest, StartedFromTheMenuAndBackWithF9) {
  tav::test::SuiteResult r = tav::test::run_suite_with(
      {.program = "TAVMENU", .keys = "F3 \"E\" \"2\" SNAP F9 SNAP", .block = block_});
  EXPECT_EQ(cells(r.row(1, 3), 21, 37), "* * *  Data Validation Program  * * *");
  EXPECT_EQ(cells(r.row(2, 3), 21, 37).find("Data Validation"), std::string::npos);
}

}  // namespace
}  // namespace tav::tavcheck::test
