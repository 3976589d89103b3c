// TAVGROUP's screens and run questions: the main screen, the information screen, the report
// options and where they are kept, the run without a subject, merged runs and their
// counts, relation lines from a relative work file, the reference file, and F9.
#include <string>

#include "common/database/demo_family.h"
#include "common/platform/script_console.h"
#include "common/relatives/work_file_builder.h"
#include "common/report/family_group_options.h"
#include "common/report/name_index_writer.h"
#include "tests/programs/tavgroup/fixture.h"
#include "tests/relatives/family.h"

namespace tav::tavgroup::test {
namespace {

std::string screen_of(const tav::test::SuiteResult& r, int n) {
  std::string s;
  for (int row = 1; row <= 25; ++row) s += r.row(n, row) + "\n";
  return s;
}

TEST_F(GroupTest, MainScreen) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  tav::test::SuiteResult r = run(select_one(13) + "SNAP");
  expect_golden("main_screen.txt", screen_of(r, 1));
  EXPECT_EQ(r.tones, 0);
}

TEST_F(GroupTest, TheMenuPassesControlWithF2B1) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  tav::test::SuiteResult r = tav::test::run_suite_with(
      {.program = "TAVMENU", .keys = "F2 \"B\" \"1\" SNAP", .block = block_});
  EXPECT_NE(r.row(1, 2).find("* * *  Family Group Report Program  * * *"), std::string::npos);
}

TEST_F(GroupTest, ReportWithoutSubject) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  tav::test::SuiteResult r = run("F4 SNAP SPACE");
  EXPECT_EQ(r.text_at(1, 25, 23, 35), "Individual has not been selected...");
  EXPECT_FALSE(dir_.exists("REPORT.FIL"));
}

TEST_F(GroupTest, InformationScreenNormalizesWhatIsTyped) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // Spouse "x", count "3"; children "A" (only comments may be "A"), count "+2"; comments "a".
  run("F6 \"x\" \"3 \" \"A\" \"+2\" \"a\" F1");
  const GroupOptions o = GroupOptions::from(block_.options[2]);
  EXPECT_EQ(o.inc(kItemSpouse), 'N');
  EXPECT_EQ(o.count[0], " 3");
  EXPECT_EQ(o.inc(kItemChildren), 'N');
  EXPECT_EQ(o.count[1], "+2");
  EXPECT_EQ(o.inc(kItemComments), 'A');
  EXPECT_EQ(o.blank_entries(kItemChildren, 4), 2);
  EXPECT_EQ(o.blank_entries(kItemSpouse, 1), 2);
}

TEST_F(GroupTest, PageKeysEndTheEditingInEveryForm) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // ID order, options unchanged, First Last, separate reports, no reference file.
  expect_page_keys_end_every_form(to_file() + "\"1\" \"N\" \"3\" \"1\" \"N\" ");
}

TEST_F(GroupTest, InformationScreenEscapeKeepsEverything) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  const std::string before = block_.options[2];
  run("F6 \"N\" \"9 \" ESC");
  EXPECT_EQ(block_.options[2], before);
}

TEST_F(GroupTest, ReportOptionsAreStoredAsTyped) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // Escape at the name-format question ends the run after the options were stored.
  run(select_one(13) + to_file() +
      "\"Y\" \"Y\" \"N\" \"N\" \"Y\" \"N\" \"W\" \"N\" \"N\" \"  12\" F1 ESC");
  const GroupOptions o = GroupOptions::from(block_.options[2]);
  EXPECT_EQ(o.report, "YNNYNWNN");
  EXPECT_EQ(o.first_page, 12);
}

TEST_F(GroupTest, MergedRunsPrintNoBlankEntriesAndKeepTheCounts) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  const std::string before = block_.options[2];
  run(select_range(13, 13) + to_file() + "\"1\" \"N\" \"1\" \"2\" \"N\" \"Y\" \"A\" SPACE");
  const std::string merged = report();
  EXPECT_EQ(block_.options[2], before);
  EXPECT_EQ(merged.find(" 4. _"), std::string::npos) << "no blank child rows";
  EXPECT_NE(merged.find("Family Group Reports"), std::string::npos);
  // The same subject in a separate run gets the blank rows of the count " 6".
  run(select_range(13, 13) + to_file() + "\"1\" \"N\" \"1\" \"1\" \"N\" \"Y\" \"A\" SPACE");
  EXPECT_NE(report().find(" 6. _"), std::string::npos);
}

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

TEST_F(GroupTest, RelationLinesAndTheRelativeFileAsSubjects) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  build_relatives(block_, host_);
  // F3 "3": the persons of the relative file. Options: PID "N", FMD "N", LIN "Y"; COMMON
  // rules; First Last; separate reports; no reference file; from the beginning; all.
  tav::test::SuiteResult r =
      run("F3 \"3\" SNAP F1 " + to_file() +
          "\"1\" \"Y\" \"N\" \"N\" \"Y\" F1 \"1\" \"3\" \"1\" \"N\" \"Y\" \"A\" SPACE");
  EXPECT_EQ(r.text_at(1, 10, 53, 4), "REL ");
  expect_golden("relatives.txt", report());
}

// The base's grandfather Gil, who is also his father's half-brother, heads a page that lists
// the base's mother as his child: the relation line names the closer relationship.
TEST_F(GroupTest, RelationLineNamesTheClosestRelationship) {
  db::DatabaseBuilder b = rel::test::collapse_family();
  write(b);
  {
    ScriptConsole console("");
    Context ctx{block_, console, host_};
    db::Database d(ctx, db::LayerForm::kSecond);
    ASSERT_TRUE(d.open_name_file());
    rel::BuildRequest request;
    request.base_id = rel::test::kCollapseBase;
    ASSERT_EQ(rel::build_work_file(ctx, d, request).outcome, rel::BuildOutcome::kBuilt);
  }
  run("F3 \"3\" F1 " + to_file() +
      "\"1\" \"Y\" \"N\" \"N\" \"Y\" F1 \"1\" \"3\" \"1\" \"N\" \"Y\" \"A\" SPACE");
  const std::string text = report();
  const size_t gil = text.find("Relation: gFather       Lineage: 6 ");
  ASSERT_NE(gil, std::string::npos) << text;
  EXPECT_EQ(text.find("Name:   Gil Pratt", gil), text.find("Name:", gil)) << "on Gil's own page";
  EXPECT_EQ(text.find("Uncle"), std::string::npos);
}

TEST_F(GroupTest, ReferenceFileRecordsEveryPersonShown) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  run(select_range(13, 13) + to_file() + "\"1\" \"N\" \"1\" \"1\" \"Y\" \"Y\" \"A\" SPACE");
  const std::string ref = dir_.read("REPINDEX.REF");
  ASSERT_GE(ref.size(), 30u);
  auto word = [&](size_t off) {
    return static_cast<int16_t>(static_cast<uint8_t>(ref[off]) |
                                (static_cast<uint8_t>(ref[off + 1]) << 8));
  };
  const int entries = word(13);
  EXPECT_EQ(static_cast<size_t>(entries + 2) * 10, ref.size());
  // The first entry is the subject, kind 0, in its own family group, on page 1.
  EXPECT_EQ(word(20), 13);
  EXPECT_EQ(word(22), 0);
  EXPECT_EQ(word(24), 13);
  EXPECT_EQ(word(26), 1);
  // Henry's father, mother, two wives, three children and two children's spouses follow.
  EXPECT_EQ(entries, 10);
}

TEST_F(GroupTest, F9ReturnsToTheMenuWithTheMargin) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  tav::test::SuiteResult r = run("F2 TAB TAB TAB TAB \"12\" F1 F9 SNAP");
  EXPECT_EQ(static_cast<int>(static_cast<uint8_t>(block_.options[2][40])), 12);
  EXPECT_EQ(r.tones, 0);
}

// The number of the first "Page n" footer after `from` in a report.
int page_after(const std::string& report, size_t from) {
  const size_t at = report.find("Page ", from);
  return at == std::string::npos ? -1 : std::stoi(report.substr(at + 5));
}

TEST_F(GroupTest, StoppedReportIsPrintedAgainOnRequest) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // A key typed ahead pauses the first report; Escape stops it; the tone, the question,
  // "Y" prints it again; "A" then prints the rest without questions.
  tav::test::SuiteResult r =
      run(select_range(1, 3) + to_file() +
          "\"1\" \"N\" \"1\" \"1\" \"N\" \"Y\" \"A\" @SPACE ESC SNAP \"Y\" SPACE");
  EXPECT_EQ(r.text_at(1, 25, 26, 32), "RePrint Report for ID=   1 (Y/N)");
  // The stopped report ended at its first line; the reprint starts with the reset and font
  // sequences again and prints it whole.
  const std::string raw = dir_.read("REPORT.FIL");
  const std::string reset = block_.printer_setup[1] + block_.printer_setup[2];
  const size_t again = raw.find(reset, reset.size());
  ASSERT_NE(again, std::string::npos);
  EXPECT_NE(raw.find("For: Ezra Halvorsen", again), std::string::npos);
  EXPECT_NE(raw.find("For: Thomas Whitcombe"), std::string::npos);
}

TEST_F(GroupTest, SecondRunFromAChosenIdKeepsItsPageNumber) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  const std::string rest = "\"1\" \"N\" \"1\" \"1\" \"N\" ";
  run(select_range(1, 41) + to_file() + rest + "\"Y\" \"A\" SPACE " +  // every report
      "F4 \"3\" CTRL-END \"SECOND.FIL\" ENTER " + rest + "\"N\" CTRL-END \"13\" ENTER \"A\" SPACE");
  const std::string all = dir_.read("REPORT.FIL");
  const std::string second = dir_.read("SECOND.FIL");
  const size_t henry = all.find("For: Henry Ezra Halvorsen");
  ASSERT_NE(henry, std::string::npos);
  ASSERT_EQ(second.find("For: Henry Ezra Halvorsen"), second.find("For: "));
  EXPECT_EQ(page_after(second, 0), page_after(all, henry));
  EXPECT_GT(page_after(second, 0), 1);
}

TEST_F(GroupTest, IndexedSequenceTakesTheSubjectsInNameOrder) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  int persons = 0;
  ASSERT_TRUE(build_name_index(host_, block_, block_.file_names[fn::kNameFile],
                               block_.file_names[fn::kNameIndex], DateTime{1996, 10, 15, 9, 0, 0},
                               &persons)
                  .ok());
  // IDs 1 to 5 by surname, Ezra before Samuel by given name. Bypass off so that all five
  // are printed.
  run(select_range(1, 5) + to_file() +
      "\"2\" \"Y\" \"HYNNNNNN\" F1 \"1\" \"1\" \"N\" \"Y\" \"A\" SPACE");
  std::vector<std::string> names;
  const std::string text = report();
  for (size_t at = text.find("For: "); at != std::string::npos; at = text.find("For: ", at + 1))
    names.push_back(text.substr(at + 5, text.find("  ", at + 5) - at - 5));
  EXPECT_EQ(names,
            (std::vector<std::string>{"Margaret Dunmore", "Ezra Halvorsen", "Samuel Halvorsen",
                                      "Alice Penrose", "Thomas Whitcombe"}));
}

}  // namespace
}  // namespace tav::tavgroup::test
