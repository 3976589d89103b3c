// Free-form family group reports over the demo family, to a report file, compared with
// golden files: every person in separate and in merged reports, and a single subject with
// IDs.
#include "common/database/demo_family.h"
#include "tests/programs/tavffgrp/fixture.h"

namespace tav::tavffgrp::test {
namespace {

// F4, ID order, the report file, options unchanged, name format `format`, separate ("1")
// or merged ("2"), no reference file, from the beginning, "A" for all, and the key after
// "End of Report...".
std::string several(const std::string& format, const std::string& separate) {
  return "F4 \"1\" " + to_file() + "\"N\" \"" + format + "\" \"" + separate +
         "\" \"N\" \"Y\" \"A\" SPACE ";
}

TEST_F(FreeFormTest, DemoFamilySeparateReports) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  run(select_range(1, 41) + several("1", "1"));
  expect_golden("demo_separate.txt", report());
}

TEST_F(FreeFormTest, DemoFamilyMergedReports) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  run(select_range(1, 41) + several("2", "2"));
  expect_golden("demo_merged.txt", report());
}

TEST_F(FreeFormTest, SingleSubjectWithIdsAndBracesKept) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // Henry Ezra (ID 13): "Y" to change the options, then PID "Y", no lineage, line between
  // children, braces kept, bypass none, no line references or page numbers.
  run(select_one(13) + "F4 " + to_file() +
      "\"Y\" \"Y\" \"N\" \"Y\" \"S\" \"N\" \"N\" \"N\" F1 \"3\" SPACE ");
  expect_golden("henry_ids.txt", report());
}

}  // namespace
}  // namespace tav::tavffgrp::test
