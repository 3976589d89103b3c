// Whole reports over the demo family, compared with golden files: the ancestor, descendant
// and relative reports in fixed and free format, by generations and by families, under
// common-law and civil-law rules, with the option sets that reach every column.
#include "common/database/demo_family.h"
#include "tests/programs/tavrelat/fixture.h"

namespace tav::tavrelat::test {
namespace {

struct Case {
  const char* name;
  int kind;  // 1 ancestor, 2 descendant, 3 relative
  int base;
  const char* options;  // ID SEX AGE REL PLACE MARRY COMM PAGE LINE
  const char* dialog;   // the keys after F4 up to the destination
  int fwidth = 132;
};

// Demo family IDs: 1 Ezra (the eldest), 13 Henry Ezra, 28 Grace (a full brother Harold, 29),
// 39 Dorothy (five generations down).
const Case kCases[] = {
    {"ancestor_fixed.txt", 1, 39, "YYDNNYYYY", "\"1\" \"1\" \"N\" \"N\" \"Y\""},
    {"ancestor_fixed_two_line.txt", 1, 39, "YYDNYYYYY", "\"1\" \"2\" \"Y\" \"N\" \"Y\" \"Y\"", 132},
    {"ancestor_free.txt", 1, 39, "YYYYYYYNN", "\"2\" \"3\" \"N\" \"N\" \"Y\""},
    {"descendant_dotted.txt", 2, 1, "NYDYNYANY", "\"2\" \"1\" \"1\" \"N\" \"Y\""},
    {"descendant_paths_free.txt", 2, 1, "YNDYNYSYN", "\"3\" \"2\" \"4\" \"N\" \"Y\""},
    {"descendant_generations.txt", 2, 13, "NNNNNNYYY", "\"1\" \"1\" \"1\" \"N\" \"Y\""},
    {"relative_common.txt", 3, 28, "NNDYNNNYY", "\"1\" \"1\" \"1\" \"N\" \"1\" \"Y\""},
    {"relative_civil_dotted.txt", 3, 28, "NYNYNNNYY", "\"2\" \"1\" \"3\" \"N\" \"2\" \"Y\""},
    {"relative_prior_references.txt", 3, 28, "NNDNNYNYY", "\"2\" \"1\" \"1\" \"N\" \"Y\""},
    {"relative_dotted_ids.txt", 3, 28, "YNNNNNNYY", "\"2\" \"1\" \"1\" \"N\" \"Y\""},
    {"relative_free_civil.txt", 3, 28, "NNDYYNNYY", "\"1\" \"2\" \"1\" \"N\" \"2\" \"Y\""},
};

TEST_F(RelatTest, GoldenReportsOverTheDemoFamily) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    block_ = initialized_block();
    block_.file_names[fn::kReportFile] = "REPORT  .FIL  ";
    block_.printer_setup[0][pp::kWidth] = static_cast<char>(c.fwidth);
    set_options(c.options, c.kind);
    tav::test::SuiteResult r =
        run(build_keys(c.base) + "F4 " + c.dialog + " \"3\" ENTER SNAP", c.kind);
    EXPECT_EQ(r.tones, 0);
    expect_golden(c.name, report());
  }
}

}  // namespace
}  // namespace tav::tavrelat::test
