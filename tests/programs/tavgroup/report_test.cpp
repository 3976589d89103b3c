// Family group reports over the demo family, to a report file, compared with golden files:
// every person in separate and in merged reports, and single subjects with IDs.
#include "common/database/demo_family.h"
#include "tests/programs/tavgroup/fixture.h"

namespace tav::tavgroup::test {
namespace {

// After the destination: ID order, options unchanged, name format `format`, separate ("1")
// or merged ("2"), no reference file, from the beginning, "A" for all, and the key after
// "End of Report...".
std::string several(const std::string& format, const std::string& separate) {
  return "\"1\" \"N\" \"" + format + "\" \"" + separate + "\" \"N\" \"Y\" \"A\" SPACE ";
}

TEST_F(GroupTest, DemoFamilySeparateReports) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  tav::test::SuiteResult r = run(select_range(1, 41) + to_file() + several("1", "1"));
  expect_golden("demo_separate.txt", report());
  EXPECT_EQ(r.tones, 20) << "one tone after each of the 20 reports the bypass leaves";
}

TEST_F(GroupTest, DemoFamilyMergedReports) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  run(select_range(1, 41) + to_file() + several("2", "2"));
  expect_golden("demo_merged.txt", report());
}

TEST_F(GroupTest, SingleSubjectWithIdsUnderlinesAndCounts) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // Henry Ezra (ID 13): PID "Y", fill underscores, line between children, braces kept.
  run(select_one(13) + to_file() +
      "\"Y\" \"Y\" \"Y\" \"N\" \"Y\" \"S\" \"N\" \"N\" \"N\" F1 \"3\" SPACE ");
  expect_golden("henry_ids.txt", report());
}

TEST_F(GroupTest, BlankWorksheets) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  run("F5 \"3\" ENTER \"2\" \"Y\" SPACE ");
  expect_golden("worksheets.txt", report());
}

}  // namespace
}  // namespace tav::tavgroup::test
