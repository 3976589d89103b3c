// TAVVALID run in-process with key scripts: the main screen, a validation run to a report
// file with and without corrections, unmatched files and the re-stamping, Escape between
// persons and the resume ID, the file names, and F9 back to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/database/builder.h"
#include "common/frame/state_block.h"
#include "common/platform/fault_host.h"
#include "tests/programs/tavvalid/fixture.h"
#include "tests/support/report_checks.h"
#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"

namespace tav::tavvalid::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFiles[] = {"TAVREN.NAM", "TAVREN.ADR", "TAVREN.OTH"};

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    block_ = initialized_block();
    block_.file_names[fn::kReportFile] = "REPORT  .FIL  ";
  }

  void write(db::DatabaseBuilder& b) { ASSERT_TRUE(b.write(host_, db::DbFileNames{}).ok()); }
  std::string files() const {
    std::string all;
    for (const char* f : kFiles) all += dir_.read(f);
    return all;
  }
  tav::test::SuiteResult run(const std::string& keys, Host* host = nullptr) {
    tav::test::SuiteResult r = tav::test::run_suite_with({.program = "TAVVALID",
                                                          .keys = keys,
                                                          .now = "1992-04-01 09:30:00",
                                                          .block = block_,
                                                          .host = host});
    block_ = r.block;
    return r;
  }
  std::string report() const { return dir_.read("REPORT.FIL"); }

  tav::test::TempDir dir_;
  Host host_;
  SharedState block_;
};

// The sound family with one fault of several kinds.
db::DatabaseBuilder damaged_family() {
  db::DatabaseBuilder b = sound_family();
  b.person_record(3).set_BYEAR(-5);
  b.misc_record(5).set_int_at(db::CommentLayout::count.offset, 3);
  b.misc_record(2).set_RNO(9);
  b.person_record(4).set_FSIB(3);
  b.address_header().set_FREECOUNT(5);
  b.misc_record(11).set_int_at(db::FreeLayout::next.offset, 0);
  b.misc_header().set_FREECOUNT(1);
  return b;
}

// F2 to a report file: destination 3, the file name as offered, corrections `yn`, start ID
// as proposed; a key after "Processing Complete...".
std::string run_to_file(const std::string& yn) {
  return "F2 \"3\" ENTER \"" + yn + "\" ENTER SPACE ";
}

// Columns `col` ... of a snapshot row (1-based, counted in screen cells, not UTF-8 bytes).
std::string cells(const std::string& row, int col, int len) {
  return tav::test::snapshot_cells(row, col, len);
}

void expect_golden(const std::string& name, const std::string& actual) {
  tav::test::expect_golden_file("tavvalid", name, actual);
}

TEST_F(ProgramTest, MainScreenShowsTheThreeFiles) {
  db::DatabaseBuilder b = sound_family();
  b.set_update_date(1995, 1231);
  write(b);
  tav::test::SuiteResult r = run("SNAP");
  EXPECT_EQ(cells(r.row(1, 3), 20, 40), "* * *  Pointer Validation Program  * * *");
  EXPECT_EQ(cells(r.row(1, 5), 5, 53), "FILE Names:                      Update    Recs  Free");
  EXPECT_EQ(cells(r.row(1, 6), 5, 53), "NAME FILE:    C:TAVREN  .NAM   12-31-1995     5      ");
  EXPECT_EQ(cells(r.row(1, 7), 5, 53), "ADDR FILE:    C:TAVREN  .ADR   12-31-1995     3     1");
  EXPECT_EQ(cells(r.row(1, 8), 5, 53), "MISC FILE:    C:TAVREN  .OTH   12-31-1995    12     2");
  EXPECT_NE(r.row(1, 11).find("PRESS Function Key for desired option"), std::string::npos);
  EXPECT_EQ(cells(r.row(1, 12), 22, 21), "F1  Change File Names");
  EXPECT_EQ(cells(r.row(1, 13), 22, 33), "F2  VALIDATE Family File Pointers");
  EXPECT_EQ(cells(r.row(1, 15), 22, 23), "F9  RETURN to MAIN MENU");
  EXPECT_EQ(r.tones, 0);
}

TEST_F(ProgramTest, MissingFilesLeaveTheirColumnsBlank) {
  tav::test::SuiteResult r = run("SNAP SPACE SNAP SPACE SNAP SPACE SNAP \"x\"");
  EXPECT_NE(r.row(1, 25).find("Unable to open file C:TAVREN  .NAM..."), std::string::npos);
  EXPECT_EQ(cells(r.row(4, 6), 5, 53), "NAME FILE:    C:TAVREN  .NAM                         ");
  EXPECT_EQ(r.tones, 1);  // the letter key
}

TEST_F(ProgramTest, ReportWithoutCorrectionsWritesNothing) {
  db::DatabaseBuilder b = damaged_family();
  write(b);
  const std::string before = files();
  run(run_to_file("N"));
  EXPECT_EQ(files(), before);
  expect_golden("damaged_family.txt", report());
}

TEST_F(ProgramTest, ReportWithCorrectionsIsTheSameAndRepairs) {
  db::DatabaseBuilder b = damaged_family();
  write(b);
  const std::string before = files();
  run(run_to_file("Y"));
  EXPECT_NE(files(), before);
  expect_golden("damaged_family.txt", report());
  // Every record is whole: the files keep their lengths.
  EXPECT_EQ(dir_.read("TAVREN.NAM").size(), 6u * 100);
  EXPECT_EQ(dir_.read("TAVREN.OTH").size(), 13u * 50);

  run(run_to_file("Y"));
  EXPECT_EQ(report(),
            "\x1B@\x0F"  // the printer's reset and font sequences
            "Validation Report for Name File C:TAVREN  .NAM\r\n"
            "Produced on 04-01-1992 at 09:30:00\r\n"
            " \r\n\f");
}

TEST_F(ProgramTest, MainScreenShowsTheNewCountsAfterCorrections) {
  db::DatabaseBuilder b = damaged_family();
  write(b);
  tav::test::SuiteResult r = run(run_to_file("Y") + "SNAP");
  EXPECT_EQ(cells(r.row(1, 7), 47, 11), "    3     1");
  EXPECT_EQ(cells(r.row(1, 8), 47, 11), "   12     2");
}

TEST_F(ProgramTest, UnmatchedFilesAreRestampedWhenCorrecting) {
  db::DatabaseBuilder b = sound_family();
  b.finish();
  b.misc_header().set_stamp({1, 2, 3, 4, 5, 6});
  write(b);
  tav::test::SuiteResult r = run("SNAP SPACE F2 SNAP \"Y\" \"3\" ENTER \"Y\" ENTER SPACE");
  EXPECT_NE(r.row(1, 25).find("Unmatched Files..."), std::string::npos);
  EXPECT_NE(r.row(2, 25).find("Unmatched Files...Continue? (Y/N)"), std::string::npos);
  const std::string name = dir_.read("TAVREN.NAM"), misc = dir_.read("TAVREN.OTH");
  EXPECT_EQ(misc.substr(5, 6), name.substr(5, 6));
}

TEST_F(ProgramTest, UnmatchedFilesWithoutContinueStopTheRun) {
  db::DatabaseBuilder b = sound_family();
  b.finish();
  b.address_header().set_stamp({1, 2, 3, 4, 5, 6});
  write(b);
  const std::string before = files();
  tav::test::SuiteResult r = run("SPACE F2 \"N\" SNAP");
  EXPECT_FALSE(dir_.exists("REPORT.FIL"));
  EXPECT_EQ(files(), before);
  EXPECT_NE(r.row(1, 13).find("F2  VALIDATE"), std::string::npos);
}

TEST_F(ProgramTest, EscapeBetweenPersonsKeepsTheResumeId) {
  db::DatabaseBuilder b = sound_family();
  write(b);
  // The first poll takes "x" (progress line), the second Escape: stopped before ID 2.
  tav::test::SuiteResult r =
      run("F2 \"3\" ENTER \"N\" ENTER @\"x\" @ESC SNAP SPACE F2 \"3\" ENTER \"N\" SNAP ESC");
  EXPECT_NE(r.row(1, 25).find("Processing Terminated with ID# 2 ..."), std::string::npos);
  EXPECT_NE(r.row(2, 25).find("Begin with NAME record ID#=2    "), std::string::npos);
}

TEST_F(ProgramTest, StartIdOutsideThePersonsSoundsTheTone) {
  db::DatabaseBuilder b = sound_family();
  write(b);
  tav::test::SuiteResult r =
      run("F2 \"3\" ENTER \"N\" CTRL-END \"9\" ENTER CTRL-END \"0\" ENTER ESC");
  EXPECT_EQ(r.tones, 2);
  EXPECT_FALSE(dir_.exists("REPORT.FIL") && !report().empty() &&
               report().find("Validation Report") != std::string::npos);
}

TEST_F(ProgramTest, FileNamesAreEditedInPlace) {
  db::DatabaseBuilder b = sound_family();
  write(b);
  tav::test::SuiteResult r = run("F1 CTRL-END \"c:other.nam\" F1 SNAP SPACE SNAP");
  EXPECT_EQ(r.block.file_names[fn::kNameFile], "C:OTHER.NAM   ");
  EXPECT_NE(r.row(1, 25).find("Unable to open file C:OTHER.NAM   ..."), std::string::npos);
}

TEST_F(ProgramTest, EscapeAbandonsTheFileNameEdit) {
  db::DatabaseBuilder b = sound_family();
  write(b);
  tav::test::SuiteResult r = run("F1 CTRL-END \"c:other.nam\" ESC SNAP");
  EXPECT_EQ(r.block.file_names[fn::kNameFile], "C:TAVREN  .NAM");
  EXPECT_EQ(cells(r.row(1, 6), 19, 14), "C:TAVREN  .NAM");
}

// Escape leaves the file names as they were without opening the files again (so the
// missing file's message does not come back and take the next key).
TEST_F(ProgramTest, EscapeFromTheFileNamesKeepsTheScreen) {
  db::DatabaseBuilder b = sound_family();
  write(b);
  fs::remove(dir_.file("TAVREN.NAM"));
  tav::test::SuiteResult r = run("SPACE F1 CTRL-END \"x\" ESC SNAP F9 SNAP");
  EXPECT_EQ(cells(r.row(1, 6), 5, 53), "NAME FILE:    C:TAVREN  .NAM                         ");
  EXPECT_EQ(cells(r.row(1, 7), 19, 14), "C:TAVREN  .ADR");
  EXPECT_NE(r.row(2, 4).find("MAIN MENU"), std::string::npos);
}

TEST_F(ProgramTest, ReportOnTheScreen) {
  block_.file_names[fn::kPrinterDevice] = "SCRN:";
  db::DatabaseBuilder b = damaged_family();
  write(b);
  // The script ends at "Processing Complete...": the last snapshot shows the report.
  tav::test::SuiteResult r = run("F2 \"N\" ENTER");
  EXPECT_EQ(r.row(0, 1), "Validation Report for Name File C:TAVREN  .NAM" + std::string(34, ' '));
  EXPECT_EQ(cells(r.row(0, 4), 1, 55), "ID# 1 child # 2 with ID= 4 has circular sibling pointer");
  // A line longer than the screen goes on in the next row.
  EXPECT_EQ(cells(r.row(0, 5), 70, 11), "tual count=");
  EXPECT_EQ(cells(r.row(0, 6), 1, 3), " 2 ");
  EXPECT_EQ(cells(r.row(0, 12), 1, 36), "MISC File has 1 unreferenced records");
  EXPECT_NE(r.row(0, 25).find("Processing Complete..."), std::string::npos);
}

TEST_F(ProgramTest, TruncatedFileEndsTheRunWithItsPointersCut) {
  db::DatabaseBuilder b = sound_family();
  write(b);
  // The miscellaneous file keeps its header and records 1 to 4 and half of record 5.
  dir_.write("TAVREN.OTH", dir_.read("TAVREN.OTH").substr(0, 5 * 50 + 25));
  run(run_to_file("Y"));
  const std::string text = report();
  EXPECT_NE(text.find("ID# 1 comment record # 0 for RTYPE 1 RNO 1  has invalid REC#= 5 "),
            std::string::npos)
      << text;
  EXPECT_EQ(dir_.read("TAVREN.OTH").size(), 5u * 50 + 25);  // nothing appended
}

TEST_F(ProgramTest, WriteFailureIsReported) {
  db::DatabaseBuilder b = damaged_family();
  write(b);
  const std::string before = files();
  FaultHost host;
  host.fail_writes("C:TAVREN  .NAM", 70);
  tav::test::SuiteResult r = run(run_to_file("Y") + "SNAP SPACE SNAP", &host);
  EXPECT_NE(r.row(1, 25).find("Error writing to C:TAVREN  .NAM...(ERR= 70 )"), std::string::npos)
      << r.row(1, 25);
  EXPECT_NE(r.row(2, 13).find("F2  VALIDATE"), std::string::npos);
  // The name file is written first: when it fails, the other files keep their bytes too
  // (their free chains would otherwise take in records the name file still points to).
  EXPECT_EQ(files(), before);
}

// Escape at a report write error abandons the report, and with it the run: repairs that
// the report could not show are not made.
TEST_F(ProgramTest, AbandonedReportStopsTheRun) {
  db::DatabaseBuilder b = damaged_family();
  write(b);
  const std::string before = files();
  FaultHost host;
  host.fail_writes("REPORT  .FIL  ", 61);
  tav::test::SuiteResult r = run("F2 \"3\" ENTER SNAP ESC \"Y\" ENTER SNAP SPACE SNAP", &host);
  EXPECT_NE(r.row(1, 25).find("Error writing to REPORT  .FIL  "), std::string::npos)
      << r.row(1, 25);
  EXPECT_NE(r.row(2, 25).find("Processing Terminated with ID# 1 ..."), std::string::npos)
      << r.row(2, 25);
  EXPECT_NE(r.row(3, 13).find("F2  VALIDATE"), std::string::npos);
  EXPECT_EQ(files(), before);
}

TEST_F(ProgramTest, ReportFileThatCannotBeOpenedRestartsTheRun) {
  db::DatabaseBuilder b = sound_family();
  write(b);
  FaultHost host;
  host.fail_open("REPORT  .FIL  ", 70, 1);
  // The first open fails; a key other than Escape starts over with the files and the
  // destination question; the second open works.
  tav::test::SuiteResult r = run("F2 \"3\" ENTER SNAP SPACE \"3\" ENTER \"N\" ENTER SPACE", &host);
  EXPECT_NE(r.row(1, 25).find("Unable to open REPORT  .FIL  ..."), std::string::npos);
  EXPECT_NE(report().find("Validation Report for Name File"), std::string::npos);
}

TEST_F(ProgramTest, EscapeAfterAFailedOpenReturnsToTheMainScreen) {
  db::DatabaseBuilder b = sound_family();
  write(b);
  FaultHost host;
  host.fail_open("REPORT  .FIL  ", 70);
  tav::test::SuiteResult r = run("F2 \"3\" ENTER ESC SNAP", &host);
  EXPECT_NE(r.row(1, 13).find("F2  VALIDATE"), std::string::npos);
  EXPECT_FALSE(dir_.exists("REPORT.FIL"));
}

TEST_F(ProgramTest, ReportFileThatIsADatabaseFileIsRefused) {
  db::DatabaseBuilder b = sound_family();
  write(b);
  const std::string before = files();
  tav::test::SuiteResult r = run("F2 \"3\" CTRL-END \"c:tavren.oth\" ENTER SNAP SPACE SNAP");
  EXPECT_NE(r.row(1, 25).find("Unable to open C:TAVREN.OTH  ..."), std::string::npos);
  EXPECT_NE(r.row(2, 13).find("F2  VALIDATE"), std::string::npos);
  EXPECT_EQ(files(), before);
}

TEST_F(ProgramTest, QuestionsRefuseOtherKeysAndEscapeReturns) {
  db::DatabaseBuilder b = sound_family();
  write(b);
  // Destination: "4" is refused, Escape returns; corrections: "x" is refused, Escape returns.
  tav::test::SuiteResult r = run("F2 SNAP \"4\" ESC SNAP F2 \"3\" ENTER SNAP \"x\" ESC SNAP");
  EXPECT_NE(r.row(1, 25).find("Output to: 1)Screen  2)Printer  3)File"), std::string::npos);
  EXPECT_NE(r.row(2, 13).find("F2  VALIDATE"), std::string::npos);
  EXPECT_NE(r.row(3, 25).find("Make Corrections? (Y/N)"), std::string::npos);
  EXPECT_NE(r.row(4, 13).find("F2  VALIDATE"), std::string::npos);
  EXPECT_EQ(r.tones, 2);
}

TEST_F(ProgramTest, TheMenuReachesIt) {
  db::DatabaseBuilder b = sound_family();
  write(b);
  tav::test::SuiteResult r = tav::test::run_suite_with(
      {.program = "TAVMENU", .keys = "F3 \"E\" \"1\" SNAP", .block = block_});
  EXPECT_EQ(cells(r.row(1, 3), 20, 40), "* * *  Pointer Validation Program  * * *");
}

TEST_F(ProgramTest, F9ReturnsToTheMenu) {
  db::DatabaseBuilder b = sound_family();
  write(b);
  tav::test::SuiteResult r = run("F5 F9 SNAP");
  EXPECT_NE(r.row(1, 4).find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(r.tones, 1);
}

}  // namespace
}  // namespace tav::tavvalid::test
