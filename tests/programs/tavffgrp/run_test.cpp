// Runs of TAVFFGRP beyond the plain report: relation lines from a relative work file, the
// index reference file with the line where each person's text begins, and a report stopped
// with Escape and printed again.
#include <cstdint>
#include <string>

#include "common/database/demo_family.h"
#include "common/platform/script_console.h"
#include "common/relatives/work_file_builder.h"
#include "tests/programs/tavffgrp/fixture.h"

namespace tav::tavffgrp::test {
namespace {

// A relative work file with Henry Ezra (13) as its base, in the current-work-file slot.
void build_relatives(SharedState& block, Host& host) {
  ScriptConsole console("");
  Context ctx{block, console, host};
  db::Database d(ctx, db::LayerForm::kSecond);
  ASSERT_TRUE(d.open_name_file());
  rel::BuildRequest request;
  request.base_id = 13;
  ASSERT_EQ(rel::build_work_file(ctx, d, request).outcome, rel::BuildOutcome::kBuilt);
}

TEST_F(FreeFormTest, RelationLinesBeforeTheName) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  build_relatives(block_, host_);
  // F3 "3": the persons of the relative file; ID order; options: PID "N", LIN "Y"; COMMON
  // rules; First Last; separate reports; no reference file; from the beginning; all.
  run("F3 \"3\" F1 F4 \"1\" " + to_file() +
      "\"Y\" \"N\" \"Y\" F1 \"1\" \"3\" \"1\" \"N\" \"Y\" \"A\" SPACE");
  const std::string text = report();
  // Henry's father Samuel (5): two lines, then the name paragraph.
  const size_t at = text.find("RELATION: Father");
  ASSERT_NE(at, std::string::npos) << text.substr(0, 2000);
  const size_t lineage = text.find('\n', at) + 1;
  EXPECT_EQ(text.substr(lineage, 17), "        LINEAGE: ");
  const size_t name = text.find('\n', lineage) + 1;
  EXPECT_EQ(text.substr(name, 11), "      NAME:");
  expect_golden("relatives.txt", text);
}

TEST_F(FreeFormTest, ReferenceFileRecordsTheLineOfEachPerson) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  run(select_range(13, 13) + "F4 \"1\" " + to_file() + "\"N\" \"1\" \"1\" \"Y\" \"Y\" \"A\" SPACE");
  const std::string ref = dir_.read("REPINDEX.REF");
  ASSERT_GE(ref.size(), 30u);
  auto word = [&](size_t off) {
    return static_cast<int16_t>(static_cast<uint8_t>(ref[off]) |
                                (static_cast<uint8_t>(ref[off + 1]) << 8));
  };
  const int entries = word(13);
  EXPECT_EQ(static_cast<size_t>(entries + 2) * 10, ref.size());
  // The subject, kind 0, in its own report, page 1, after the four lines of the title block.
  EXPECT_EQ(word(20), 13);
  EXPECT_EQ(word(22), 0);
  EXPECT_EQ(word(24), 13);
  EXPECT_EQ(word(26), 1);
  EXPECT_EQ(word(28), 4);
  // The father (kind 1) is recorded once the line with the birth and death was written.
  EXPECT_EQ(word(30), 5);
  EXPECT_EQ(word(32), 1);
  EXPECT_EQ(word(38), 5);
  // Father, mother, two wives, three children and two children's spouses.
  EXPECT_EQ(entries, 10);
}

TEST_F(FreeFormTest, StoppedReportIsPrintedAgainOnRequest) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // A key typed ahead pauses the first report; Escape stops it; "Y" prints it again; "A"
  // then prints the rest without questions.
  tav::test::SuiteResult r = run(select_range(1, 3) + "F4 \"1\" " + to_file() +
                                 "\"N\" \"1\" \"1\" \"N\" \"Y\" \"A\" @SPACE ESC SNAP \"Y\" SPACE");
  EXPECT_EQ(r.text_at(1, 25, 26, 32), "RePrint Report for ID=   1 (Y/N)");
  const std::string raw = dir_.read("REPORT.FIL");
  const std::string reset = block_.printer_setup[1] + block_.printer_setup[2];
  const size_t again = raw.find(reset, reset.size());
  ASSERT_NE(again, std::string::npos);
  EXPECT_NE(raw.find("NAME: Halvorsen, Ezra", again), std::string::npos);
  EXPECT_NE(raw.find("For: Thomas Whitcombe"), std::string::npos);
}

TEST_F(FreeFormTest, ReportOnTheScreen) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // Henry Ezra alone, to the screen: options unchanged, Last,First.
  tav::test::SuiteResult r = run(select_one(13) + "F4 \"1\" \"N\" \"1\" SNAP");
  // The screen has scrolled to the end of the report: no margin, lines of 79 columns.
  EXPECT_EQ(r.text_at(0, 15, 1, 79),
            " Studied Medicine and Latin at College level from 1863 until Jun 1867; Received");
  EXPECT_EQ(r.text_at(0, 16, 1, 13), "    MD degree");
  EXPECT_EQ(r.text_at(0, 25, 32, 16), "End of Report...");
  EXPECT_FALSE(dir_.exists("REPORT.FIL"));
}

}  // namespace
}  // namespace tav::tavffgrp::test
