// TAVGEDCM driven through its screens with key scripts: the main screen, the export (F4),
// the import (F5) and the listing (F6), with the files they write.
#include "common/database/new_database.h"
#include "tests/programs/tavgedcm/gedcom_fixture.h"
#include "tests/support/suite_run.h"

namespace tav::tavgedcm::test {
namespace {

std::string screen_of(const tav::test::SuiteResult& r, int n) {
  std::string s;
  for (int row = 1; row <= 25; ++row) s += r.row(n, row) + "\n";
  return s;
}

void build_fixture_database() {
  db::DatabaseBuilder b;
  build_family(b);
  ASSERT_TRUE(b.write(host(), db::DbFileNames{}).ok());
}

tav::test::SuiteResult run_keys(const std::string& keys) {
  return tav::test::run_suite_with(
      {.program = "TAVGEDCM", .keys = keys, .block = initialized_block()});
}

TEST(Program, MainScreen) {
  tav::test::TempDir dir;
  const auto r = run_keys("SNAP F3 \"8\" \"1\" \"5\" ENTER SNAP");
  expect_golden("main_screen.txt", screen_of(r, 1));
  EXPECT_EQ(r.tones, 1);  // "5" is not a type that can be switched
  // Type 8 switched off and type 1 switched off: their digits are no longer highlighted;
  // type 2 still is.
  EXPECT_EQ(r.screen.cell(22, 48).attr, r.screen.cell(14, 48).attr);
  EXPECT_EQ(r.screen.cell(15, 48).attr, r.screen.cell(14, 48).attr);
  EXPECT_NE(r.screen.cell(16, 48).attr, r.screen.cell(14, 48).attr);
}

TEST(Program, ExportThroughTheScreens) {
  tav::test::TempDir dir;
  build_fixture_database();
  // ALL records, ID order, the header as offered, drive C, the parents-only message, the end.
  const auto r = run_keys("F4 \"1\" \"2\" F1 \"c\" ENTER ENTER SNAP");
  EXPECT_EQ(r.tones, 0);
  EXPECT_NE(r.row(1, 3).find("PAF GEDCOM Export/Import Program"), std::string::npos);
  expect_golden("screen_export_paf21.ged", dir.read("TRANSFER.GED"));
  EXPECT_FALSE(dir.exists("TV$PTR$"));  // the workfile is deleted at the end
}

TEST(Program, ImportThroughTheScreens) {
  tav::test::TempDir dir;
  build_fixture_database();
  (void)run_keys("F4 \"1\" \"2\" F1 \"C\" ENTER ENTER");
  // A new database for the file the export wrote.
  for (const char* f : {"TAVREN.NAM", "TAVREN.ADR", "TAVREN.OTH"}) std::remove(dir.file(f).c_str());
  ASSERT_TRUE(db::create_database(host(), {}, db::kDefaultStamp).ok());
  // The maximums as the scan found them, PAF 2.1, no printing, no long places, continue.
  const auto r = run_keys("F5 ENTER ENTER \"2\" \"N\" \"N\" \"Y\" ENTER");
  EXPECT_EQ(r.tones, 0);
  // The database now holds the persons, and exports the same file again.
  const std::string first = dir.read("TRANSFER.GED");
  (void)run_keys("F4 \"1\" \"2\" F1 \"C\" ENTER ENTER");
  const std::string second = dir.read("TRANSFER.GED");
  // The same file, but for the wife without a sex, who comes back as one ("F").
  std::string expected = first;
  const std::string anne = "1 NAME Anne/White/\r\n";
  expected.insert(expected.find(anne) + anne.size(), "1 SEX F\r\n");
  EXPECT_EQ(second, expected);
}

TEST(Program, ListingToAFile) {
  tav::test::TempDir dir;
  build_fixture_database();
  (void)run_keys("F4 \"1\" \"2\" F1 \"C\" ENTER ENTER");
  (void)run_keys("F6 \"3\" ENTER SNAP");
  expect_golden("listing.txt", dir.read("REPORT.FIL"));
}

}  // namespace
}  // namespace tav::tavgedcm::test

namespace tav::tavgedcm::test {
namespace {

TEST(Program, HeaderPanelAndTheMaximumPrompt) {
  tav::test::TempDir dir;
  build_fixture_database();
  const auto header = run_keys("F4 \"1\" \"2\" SNAP ESC");
  expect_golden("header_panel.txt", screen_of(header, 1));
  (void)run_keys("F4 \"1\" \"2\" F1 \"C\" ENTER ENTER");
  // The maximum is filled in from the file's own numbers (11 persons).
  const auto prompt = run_keys("F5 SNAP ENTER SNAP ESC");
  EXPECT_NE(prompt.row(1, 25).find("Imported Name Records will begin with ID=12..."),
            std::string::npos);
  EXPECT_EQ(prompt.row(2, 25).substr(12, 55),
            "Enter Maximum for Name Record ID in Transfer File:  11 ");
}

}  // namespace
}  // namespace tav::tavgedcm::test
