// TAVFFGRP's screens and run questions: the main screen without worksheets, the include
// flags (the minimum counts stay as stored), the seven report options (FMD kept), the run
// without a subject, line references in the margin, and the way in from the menu.
#include <string>

#include "common/database/demo_family.h"
#include "common/report/family_group_options.h"
#include "tests/programs/tavffgrp/fixture.h"

namespace tav::tavffgrp::test {
namespace {

std::string screen_of(const tav::test::SuiteResult& r, int n) {
  std::string s;
  for (int row = 1; row <= 25; ++row) s += r.row(n, row) + "\n";
  return s;
}

TEST_F(FreeFormTest, MainScreen) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  tav::test::SuiteResult r = run(select_one(13) + "SNAP");
  expect_golden("main_screen.txt", screen_of(r, 1));
  EXPECT_EQ(r.tones, 0);
}

TEST_F(FreeFormTest, TheMenuPassesControlWithF2B2) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  tav::test::SuiteResult r = tav::test::run_suite_with(
      {.program = "TAVMENU", .keys = "F2 \"B\" \"2\" SNAP", .block = block_});
  EXPECT_NE(r.row(1, 2).find("* * *  Free Form Family Group Report Program  * * *"),
            std::string::npos);
}

TEST_F(FreeFormTest, PageKeysEndTheEditingInEveryForm) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // ID order, the report file, options unchanged, First Last, separate, no reference file.
  expect_page_keys_end_every_form("F4 \"1\" " + to_file() + "\"N\" \"3\" \"1\" \"N\" ");
}

TEST_F(FreeFormTest, NoWorksheetKey) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  tav::test::SuiteResult r = run("F5 F7");
  EXPECT_EQ(r.tones, 2);
}

TEST_F(FreeFormTest, ReportWithoutSubject) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  tav::test::SuiteResult r = run("F4 SNAP SPACE");
  EXPECT_EQ(r.text_at(1, 25, 23, 35), "Individual has not been selected...");
  EXPECT_FALSE(dir_.exists("REPORT.FIL"));
}

TEST_F(FreeFormTest, IncludeFlagsOnlyTheCountsStay) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  GroupOptions before = GroupOptions::from(block_.options[2]);
  before.count[0] = " 3";
  before.store(&block_.options[2]);
  // Spouse "x", children "Y", residence "A" (only comments may be "A"), comments "a".
  tav::test::SuiteResult r = run("F6 \"x\" \"Y\" \"A\" \"a\" F1 SNAP");
  const GroupOptions o = GroupOptions::from(block_.options[2]);
  EXPECT_EQ(o.inc(kItemSpouse), 'N');
  EXPECT_EQ(o.inc(kItemChildren), 'Y');
  EXPECT_EQ(o.inc(kItemResidence), 'N');
  EXPECT_EQ(o.inc(kItemComments), 'A');
  EXPECT_EQ(o.count, before.count);
  EXPECT_EQ(r.text_at(1, 13, 52, 24), "Inc     Type Information");
  EXPECT_EQ(r.text_at(1, 14, 53, 1), "N");
}

TEST_F(FreeFormTest, ReportOptionsFormKeepsFillWithUnderlines) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  GroupOptions before = GroupOptions::from(block_.options[2]);
  before.report = "HNNNNBYY";  // FMD "N", set by the fixed-format program
  before.store(&block_.options[2]);
  // Seven option fields: PID Y, LIN N, SEP Y, BKT S, BYP W, PNO N, REF N; first page 7.
  run(select_one(13) + "F4 " + to_file() +
      "\"Y\" \"Y\" \"N\" \"Y\" \"S\" \"W\" \"N\" \"N\" CTRL-END \"7\" F1 ESC");
  const GroupOptions o = GroupOptions::from(block_.options[2]);
  EXPECT_EQ(o.report, "YNNYSWNN");
  EXPECT_EQ(o.first_page, 7);
}

TEST_F(FreeFormTest, LineReferencesNeedAMarginAboveFour) {
  struct Case {
    const char* name;
    int margin;
    std::string tenth_line_start;  // the start of the report's 10th line
  };
  const Case cases[] = {{"margin 4: none", 4, "    "}, {"margin 5", 5, "10>  "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::DatabaseBuilder b = db::demo_family();
    write(b);
    block_.options[2].resize(41, ' ');
    block_.options[2][40] = static_cast<char>(c.margin);
    run(select_range(1, 41) + "F4 \"1\" " + to_file() +
        "\"N\" \"1\" \"2\" \"N\" \"Y\" \"A\" SPACE ");
    std::string text = report();
    // The reset sequence of the default setup ("@") leads the first line.
    size_t pos = 0;
    for (int line = 1; line < 10; ++line) pos = text.find('\n', pos) + 1;
    EXPECT_EQ(text.substr(pos, c.tenth_line_start.size()), c.tenth_line_start);
    EXPECT_EQ(text.find("0>") != std::string::npos, c.margin > 4);
  }
}

}  // namespace
}  // namespace tav::tavffgrp::test
