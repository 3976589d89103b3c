// The build: the three shapes of work file over one family, repeats and pedigree collapse,
// adoptive links left out, the chart's variant, and the counts it shows while it runs.
#include <gtest/gtest.h>

#include "common/frame/status_line.h"
#include "common/relatives/work_file_builder.h"
#include "tests/relatives/family.h"
#include "tests/relatives/relatives_fixture.h"

namespace tav::rel {
namespace {

using test::CountLog;
using test::RelFixture;

TEST(Build, RelativeFileOfTheFamily) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  const BuildResult r = f.build(WorkKind::kRelative, test::kBase, 50, 50);
  ASSERT_EQ(r.outcome, BuildOutcome::kBuilt);
  EXPECT_EQ(r.chains_cut, 0);
  EXPECT_EQ(f.block.file_names[fn::kCurrentWork], f.file_name(WorkKind::kRelative));
  WorkFile file = f.open(WorkKind::kRelative);
  EXPECT_EQ(file.counts(), (WorkCounts{50, 50, 2, 2, 4, 12}));
  EXPECT_EQ(r.counts, file.counts());
  EXPECT_EQ(file.base_id(), test::kBase);
  EXPECT_EQ(file.base_name().substr(0, 11), "Basil Gray ");
  // Full siblings: first occurrences under the father, repeats under the mother; the
  // half-brother only under the mother; the father and the uncle repeated under the
  // grandmother, whose tree then ends (repeats are never expanded).
  const std::vector<std::string> expected = {
      "L1 6: [0] 6 | [1] 13 14* | [2] 15", "L2 3: [-1] 3 | [0] 6~1 7 8",
      "L3 5: [-1] 5 | [0] 6~2 7~1 8~1 11", "L4 1: [-2] 1 | [-1] 3~1 4 | [0] 9",
      "L5 2: [-2] 2 | [-1] 3~2 4~1",
  };
  EXPECT_EQ(test::render_trees(file), expected);
  EXPECT_EQ(test::check_invariants(file, b.person_count()), "");
}

// The father's chain passes through a child of his wife by another man: the walk goes on
// along that child's mother-side link, so the father's later child is found too. The
// child is entered under him as the chain has it, and again under its own father.
TEST(Build, ChildChainThroughAChildOfAnotherFather) {
  db::DatabaseBuilder b;
  const int father = b.person("Ash", "Frank", 'M');
  const int wife = b.person("Bell", "Wilma", 'F');
  const int other = b.person("Cole", "Gary", 'M');
  const int c1 = b.person("Ash", "One", 'M').parents(father, wife);
  const int c2 = b.person("Cole", "Two", 'F').parents(other, wife);
  const int c3 = b.person("Ash", "Three", 'M').parents(father, wife);
  b.finish();
  ASSERT_EQ(b.person_record(wife).FCH(), c1);
  ASSERT_EQ(b.person_record(c1).MSIB(), c2);
  ASSERT_EQ(b.person_record(c2).MSIB(), c3);
  b.person_record(c1).set_FSIB(c2);  // the father's chain: One, Two, then Three by Two's MSIB
  RelFixture f;
  f.write(b);
  const BuildResult r = f.build(WorkKind::kDescendant, father, 0, 50);
  ASSERT_EQ(r.outcome, BuildOutcome::kBuilt);
  EXPECT_EQ(r.chains_cut, 0);
  WorkFile file = f.open(WorkKind::kDescendant);
  EXPECT_EQ(test::render_trees(file),
            (std::vector<std::string>{"L1 1: [0] 1 | [1] " + std::to_string(c1) + " " +
                                      std::to_string(c2) + " " + std::to_string(c3)}));
  EXPECT_EQ(test::check_invariants(file, b.person_count()), "");
}

// The child count is one byte: a parent's 256th and later children are not recorded under
// it, and the build says how many on line 25.
TEST(Build, ChildrenBeyondTheCountAreShown) {
  db::DatabaseBuilder b;
  const int father = b.person("Many", "Father", 'M');
  for (int k = 1; k <= 258; ++k)
    b.person("Many", "Child" + std::to_string(k), 'M').parents(father, 0);
  b.finish();
  RelFixture f;
  f.write(b);
  f.keys("SPACE");
  const BuildResult r = f.build(WorkKind::kDescendant, father, 0, 50);
  ASSERT_EQ(r.outcome, BuildOutcome::kBuilt);
  EXPECT_EQ(r.children_dropped, 3);
  WorkFile file = f.open(WorkKind::kDescendant);
  EXPECT_EQ(file.counts().RCNT, 255);
  EXPECT_EQ(test::check_invariants(file, b.person_count()), "");
  const std::string text = "More than 255 children of a parent: 3 not recorded under it...";
  ASSERT_FALSE(f.console.lines25.empty());
  EXPECT_EQ(f.console.lines25.back(), test::at_column(centred_column(text), text));
}

TEST(Build, TheThreeShapes) {
  struct Case {
    const char* name;
    WorkKind kind;
    int aglmax, dglmax;
    WorkCounts counts;
    std::vector<std::string> trees;
  } cases[] = {
      {"ancestors only",
       WorkKind::kAncestor,
       50,
       0,
       {50, 0, 2, 0, 4, 4},
       {"L1 6: [0] 6", "L2 3: [-1] 3", "L3 5: [-1] 5", "L4 1: [-2] 1", "L5 2: [-2] 2"}},
      {"descendants only",
       WorkKind::kDescendant,
       0,
       50,
       {0, 50, 0, 2, 0, 3},
       {"L1 6: [0] 6 | [1] 13 14* | [2] 15"}},
      {"one generation each way",
       WorkKind::kRelative,
       1,
       1,
       {1, 1, 1, 1, 2, 7},
       {"L1 6: [0] 6 | [1] 13 14*", "L2 3: [-1] 3 | [0] 6~1 7 8",
        "L3 5: [-1] 5 | [0] 6~2 7~1 8~1 11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelFixture f;
    db::DatabaseBuilder b = test::family();
    f.write(b);
    ASSERT_EQ(f.build(c.kind, test::kBase, c.aglmax, c.dglmax).outcome, BuildOutcome::kBuilt);
    WorkFile file = f.open(c.kind);
    EXPECT_EQ(file.counts(), c.counts);
    EXPECT_EQ(test::render_trees(file), c.trees);
    EXPECT_EQ(test::check_invariants(file, b.person_count()), "");
  }
}

TEST(Build, BaseWithoutParents) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  ASSERT_EQ(f.build(WorkKind::kAncestor, test::kGrandfather, 50, 0).outcome, BuildOutcome::kBuilt);
  WorkFile file = f.open(WorkKind::kAncestor);
  EXPECT_EQ(file.counts(), (WorkCounts{50, 0, 0, 0, 0, 0}));
  EXPECT_EQ(test::render_trees(file), std::vector<std::string>{"L1 1: [0] 1"});
}

TEST(Build, PedigreeCollapse) {
  // The parents are brother and sister: their parents are reached twice.
  db::DatabaseBuilder b;
  const int gf = b.person("A", "Gf", 'M');
  const int gm = b.person("B", "Gm", 'F');
  const int father = b.person("A", "F", 'M').parents(gf, gm);
  const int mother = b.person("A", "M", 'F').parents(gf, gm);
  const int base = b.person("A", "Base", 'M').parents(father, mother);
  RelFixture f;
  f.write(b);
  ASSERT_EQ(f.build(WorkKind::kRelative, base, 50, 50).outcome, BuildOutcome::kBuilt);
  WorkFile file = f.open(WorkKind::kRelative);
  const std::vector<std::string> expected = {
      "L1 5: [0] 5",
      "L2 3: [-1] 3 | [0] 5~1",
      "L3 4: [-1] 4 | [0] 5~2",
      "L4 1: [-2] 1 | [-1] 3~1 4~1",
      "L5 2: [-2] 2 | [-1] 3~2 4~2",
      "L6 -1: [-2] 1~1",
      "L7 -2: [-2] 2~1",
  };
  EXPECT_EQ(test::render_trees(file), expected);
  EXPECT_EQ(file.counts().ACNT, 6);
  EXPECT_EQ(file.counts().AMAXLV, 2);
  EXPECT_EQ(test::check_invariants(file, b.person_count()), "");
}

TEST(Build, AdoptiveLinksLeftOut) {
  // Child 4 is the natural child of 1 and 2; child 5 was adopted by 1, born to 2.
  db::DatabaseBuilder b;
  const int af = b.person("A", "Adoptive father", 'M');
  const int nm = b.person("N", "Natural mother", 'F');
  const int other = b.person("O", "Other", 'M');
  const int natural = b.person("A", "Natural", 'M').parents(af, nm);
  const int adopted = b.person("A", "Adopted", 'F').parents(af, nm).father_link(1);
  (void)other;
  struct Case {
    const char* name;
    int base;
    bool adoptive;
    std::vector<std::string> trees;
  } cases[] = {
      {"included",
       natural,
       true,
       {"L1 4: [0] 4", "L2 1: [-1] 1 | [0] 4~1 5*", "L3 2: [-1] 2 | [0] 4~2 5~1"}},
      {"left out: absent under the adoptive father, present under the mother",
       natural,
       false,
       {"L1 4: [0] 4", "L2 1: [-1] 1 | [0] 4~1", "L3 2: [-1] 2 | [0] 4~2 5"}},
      {"left out: the adoptive father is no ancestor",
       adopted,
       false,
       {"L1 5: [0] 5", "L3 2: [-1] 2 | [0] 4 5~1"}},
      {"included: the adoptive link marks the father's root",
       adopted,
       true,
       {"L1 5: [0] 5", "L2 1: [-1] 1* | [0] 4 5~1*", "L3 2: [-1] 2 | [0] 4~1 5~2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelFixture f;
    db::DatabaseBuilder copy = b;
    f.write(copy);
    ASSERT_EQ(f.build(WorkKind::kRelative, c.base, 50, 50, c.adoptive).outcome,
              BuildOutcome::kBuilt);
    WorkFile file = f.open(WorkKind::kRelative);
    EXPECT_EQ(test::render_trees(file), c.trees);
    EXPECT_EQ(test::check_invariants(file, copy.person_count()), "");
  }
}

TEST(Build, ChartVariantWritesTheSameAncestorFile) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  ASSERT_EQ(f.build(WorkKind::kAncestor, test::kBase, 50, 0).outcome, BuildOutcome::kBuilt);
  const std::string report_variant = f.bytes(WorkKind::kAncestor);
  // Typed-ahead keys are not taken during the chart's ancestor phase.
  f.keys("@ESC");
  ASSERT_EQ(f.build(WorkKind::kAncestor, test::kBase, 50, 0, true, nullptr, true).outcome,
            BuildOutcome::kStopped);  // Escape was seen after the first tree
  EXPECT_EQ(f.console.screen().row_text(25),
            test::at_column(27, "Creating Workfile Records") + std::string(29, ' '));
  // The chart's trees are one generation whatever limit it is given.
  ASSERT_EQ(f.build(WorkKind::kAncestor, test::kBase, 50, 9, true, nullptr, true).outcome,
            BuildOutcome::kBuilt);
  EXPECT_EQ(f.bytes(WorkKind::kAncestor), report_variant);
  EXPECT_EQ(report_variant.size(), 12u * (2 + 5 + 2 * 5));
}

TEST(Build, FileHeaderBytes) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  b.set_stamp({0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
  f.write(b);
  f.host->set_clock(DateTime{1993, 7, 4, 12, 0, 0});
  ASSERT_EQ(f.build(WorkKind::kAncestor, test::kBase, 3, 0).outcome, BuildOutcome::kBuilt);
  const std::string bytes = f.bytes(WorkKind::kAncestor);
  ASSERT_GE(bytes.size(), 36u);
  // "W", mark 3, the stamp, 1993, 704; then AGLMAX 3, DGLMAX 0, AMAXLV 2, DMAXLV 0, ACNT 4,
  // RCNT 4; then the base: lineage 1 (MBF 00 .. 00 81), ID 6, its tree's header at record 8.
  const std::string expected(
      "W\x03\x11\x22\x33\x44\x55\x66\xC9\x07\xC0\x02"
      "\x03\x00\x00\x00\x02\x00\x00\x00\x04\x00\x04\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x81\x06\x00\x08\x00",
      36);
  EXPECT_EQ(bytes.substr(0, 36), expected);
}

TEST(Build, KeysShowTheCountsReached) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  CountLog log;
  f.keys("@SPACE @SPACE");
  ASSERT_EQ(f.build(WorkKind::kRelative, test::kBase, 50, 50, true, &log).outcome,
            BuildOutcome::kBuilt);
  ASSERT_GE(log.counts.size(), 4u);
  // The first key is seen at level 1 (nothing found yet), the second at level 2.
  EXPECT_EQ(log.counts[0].AMAXLV, 0);
  EXPECT_EQ(log.counts[0].ACNT, 0);
  EXPECT_EQ(log.counts[1].AMAXLV, 1);
  EXPECT_EQ(log.counts[1].ACNT, 2);
  EXPECT_EQ(log.counts.back(), (WorkCounts{50, 50, 2, 2, 4, 12}));
}

}  // namespace
}  // namespace tav::rel
