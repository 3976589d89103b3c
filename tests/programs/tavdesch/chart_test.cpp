// The descendant chart through its keys: the layout of boxes and connectors in small
// families, nesting, the "(same as ...)" box, and the demo family's chart.
#include <string>

#include "common/database/demo_family.h"
#include "tests/programs/tavdesch/fixture.h"

namespace tav::tavdesch::test {
namespace {

// The base with three children, the first of whom has two children.
db::DatabaseBuilder small_family() {
  // Parents are added before their children because parents() needs both IDs. The base comes first
  // and gets ID 1, the number the test passes to base_keys().
  db::DatabaseBuilder b;
  const int base = b.person("Stone", "Adam", 'M').born(1800, 101);
  const int eve = b.person("Reed", "Eve", 'F');
  b.marry(base, eve);
  const int c1 = b.person("Stone", "Cain", 'M').parents(base, eve);
  b.person("Stone", "Abel", 'M').parents(base, eve);
  b.person("Stone", "Seth", 'M').parents(base, eve);
  // Awan has no parents here and joins the family only by marrying Cain. Her two children give him
  // a deeper branch beside the childless Abel and Seth.
  const int wife = b.person("Nod", "Awan", 'F');
  b.marry(c1, wife);
  b.person("Stone", "Enoch", 'M').parents(c1, wife);
  b.person("Stone", "Irad", 'M').parents(c1, wife);
  b.finish();
  return b;
}

// The first two rows differ only in the seventh letter, so any difference between their golden
// charts comes from nesting.
TEST_F(DeschTest, SmallFamilyLayouts) {
  struct Case {
    const char* name;
    const char* letters;
    int dw;
    const char* golden;
  } cases[] = {
      {"without nesting", "YNYYYNNY", 15, "small_plain.txt"},
      {"with nesting", "YNYYYNYY", 15, "small_nested.txt"},
      {"one-line names, IDs and line refs", "NYYYYYNY", 20, "small_ids.txt"},
  };
  db::DatabaseBuilder b = small_family();
  write(b);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The options have to be in place before run() starts the program; the database stays the same
    // for all three cases.
    set_options(c.letters, c.dw);
    const tav::test::SuiteResult r = run(base_keys(1) + file_print_keys() + "ENTER");
    expect_golden(c.golden, report());
    // A tone fails the case even when the chart itself matches.
    EXPECT_EQ(r.tones, 0);
  }
}

// Print format changes here along with letters and width, while the small family keeps the default
// format. As several settings differ between rows, a mismatch in one golden file does not by
// itself tell which setting caused it.
TEST_F(DeschTest, DemoFamilyCharts) {
  struct Case {
    const char* name;
    const char* letters;
    int dw;
    int format;
    const char* golden;
  } cases[] = {
      {"initial options", "YNYYYNYY", 15, 1, "demo_default.txt"},
      {"IDs, one-line names, no nesting, line refs", "NYYNYYNY", 30, 4, "demo_ids.txt"},
      {"wide boxes, capitals, two lines", "YNYYYNNY", 36, 2, "demo_wide.txt"},
  };
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_options(c.letters, c.dw);
    const tav::test::SuiteResult r = run(base_keys(1) + file_print_keys(c.format) + "ENTER");
    expect_golden(c.golden, report());
    EXPECT_EQ(r.tones, 0);
  }
}

}  // namespace
}  // namespace tav::tavdesch::test
