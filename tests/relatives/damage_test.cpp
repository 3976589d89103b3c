// The build over damaged databases and on a failing disk: loops in parent links and child
// chains end, links outside the name file and a file beyond 32767 records end with the
// error report, a full disk is named; Escape leaves the partial file the format describes.
#include <gtest/gtest.h>

#include "common/platform/fault_host.h"
#include "common/relatives/work_file_builder.h"
#include "tests/relatives/family.h"
#include "tests/relatives/relatives_fixture.h"

namespace tav::rel {
namespace {

using test::at_column;
using test::RelFixture;

TEST(Damage, LoopingLinksEndAndKeepTheFormat) {
  struct Case {
    const char* name;
    void (*damage)(db::DatabaseBuilder&);
    int base;
    bool adoptive;
    int chains_cut;
    std::vector<std::string> trees;
  } cases[] = {
      {"the base is its own father",
       [](db::DatabaseBuilder& b) {
         b.person_record(1).set_FID(1);
         b.person_record(1).set_FCH(1);
         b.person_record(1).set_FSIB(2);
       },
       1,
       true,
       0,
       {"L1 1: [0] 1 | [1] 1~1 2 3", "L2 -1: [-1] 1~2"}},
      {"two persons each the father of the other",
       [](db::DatabaseBuilder& b) {
         b.person_record(1).set_FID(2);
         b.person_record(2).set_FCH(1);
       },
       1,
       true,
       0,
       {"L1 1: [0] 1 | [1] 2 3 | [2] 1~1", "L2 2: [-1] 2~1", "L4 -1: [-2] 1~2"}},
      {"a child chain that comes back to its first child",
       [](db::DatabaseBuilder& b) { b.person_record(3).set_FSIB(2); },
       1,
       true,
       1,
       {"L1 1: [0] 1 | [1] 2 3"}},
      {"a loop of adoptive children that are left out",
       [](db::DatabaseBuilder& b) {
         b.person_record(2).set_FLAGS(1);
         b.person_record(3).set_FLAGS(1);
         b.person_record(3).set_FSIB(2);
       },
       1,
       false,
       1,
       {"L1 1: [0] 1"}},
      // The stranger names no parent: it is entered as the chain has it, and the walk goes on
      // along its mother-side link, which ends the chain.
      {"a child chain that passes through a stranger",
       [](db::DatabaseBuilder& b) { b.person_record(2).set_FSIB(4); },
       1,
       true,
       0,
       {"L1 1: [0] 1 | [1] 2 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::DatabaseBuilder b;
    const int father = b.person("A", "Father", 'M');
    b.person("A", "One", 'M').parents(father, 0);
    b.person("A", "Two", 'F').parents(father, 0);
    b.person("B", "Stranger", 'M');
    b.finish();
    c.damage(b);
    RelFixture f;
    f.write(b);
    const BuildResult r = f.build(WorkKind::kRelative, c.base, 50, 50, c.adoptive);
    ASSERT_EQ(r.outcome, BuildOutcome::kBuilt);
    EXPECT_EQ(r.chains_cut, c.chains_cut);
    WorkFile file = f.open(WorkKind::kRelative);
    EXPECT_EQ(test::render_trees(file), c.trees);
    EXPECT_EQ(test::check_invariants(file, b.person_count()), "");
  }
}

TEST(Damage, ErrorsEndTheBuildWithTheReport) {
  struct Case {
    const char* name;
    void (*damage)(db::DatabaseBuilder&);
    std::string message;
  } cases[] = {
      {"a father beyond the name file",
       [](db::DatabaseBuilder& b) { b.person_record(2).set_MID(99); },
       "Error building Workfile....ERROR CODE= 63 ..."},
      {"a negative child ID", [](db::DatabaseBuilder& b) { b.person_record(1).set_FCH(-4); },
       "Error building Workfile....ERROR CODE= 63 ..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::DatabaseBuilder b;
    const int father = b.person("A", "Father", 'M');
    b.person("A", "One", 'M').parents(father, 0);
    b.finish();
    c.damage(b);
    RelFixture f;
    f.write(b);
    f.keys("SPACE");
    const BuildResult r = f.build(WorkKind::kRelative, 2, 50, 50);
    EXPECT_EQ(r.outcome, BuildOutcome::kFailed);
    EXPECT_EQ(r.error, 63);
    ASSERT_FALSE(f.console.lines25.empty());
    EXPECT_EQ(f.console.lines25.back(), at_column(20, c.message));
    EXPECT_TRUE(f.dir.exists(f.host->host_path(f.file_name(WorkKind::kRelative))));
  }
}

TEST(Damage, FileLimitOf32767Records) {
  // A line of 16400 generations needs a header and an entry for each.
  db::DatabaseBuilder b;
  int parent = 0;
  for (int i = 0; i < 16400; ++i) parent = b.person("L", "x", 'M').parents(parent, 0);
  RelFixture f;
  f.write(b);
  f.keys("SPACE");
  const BuildResult r = f.build(WorkKind::kDescendant, 1, 0, 32767);
  EXPECT_EQ(r.outcome, BuildOutcome::kFailed);
  EXPECT_EQ(r.error, 63);
  EXPECT_EQ(f.console.lines25.back(),
            at_column(20, "Error building Workfile....ERROR CODE= 63 ..."));
  const size_t size = f.bytes(WorkKind::kDescendant).size();
  EXPECT_LE(size, 12u * kMaxWorkRecords);
  EXPECT_GE(size, 12u * (kMaxWorkRecords - 1));
}

TEST(Damage, FullDisk) {
  FaultHost faults;
  RelFixture f;
  f.use_host(&faults);
  db::DatabaseBuilder b = test::family();
  f.write(b);
  faults.fail_writes(f.file_name(WorkKind::kRelative), kErrDiskFull);
  f.keys("SPACE");
  const BuildResult r = f.build(WorkKind::kRelative, test::kBase, 50, 50);
  EXPECT_EQ(r.outcome, BuildOutcome::kFailed);
  EXPECT_EQ(r.error, kErrDiskFull);
  EXPECT_EQ(f.console.lines25.back(), at_column(20, "Error building Workfile....DISK FULL..."));
}

TEST(Damage, WriteProtectedDisk) {
  FaultHost faults;
  RelFixture f;
  f.use_host(&faults);
  db::DatabaseBuilder b = test::family();
  f.write(b);
  faults.fail_open(f.file_name(WorkKind::kAncestor), kErrWriteProtected);
  f.keys("SPACE");
  const BuildResult r = f.build(WorkKind::kAncestor, test::kBase, 50, 0);
  EXPECT_EQ(r.outcome, BuildOutcome::kFailed);
  EXPECT_EQ(f.console.lines25.back(),
            at_column(20, "Error building Workfile....ERROR CODE= 70 ..."));
}

TEST(Escape, InTheAncestorPhase) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  f.keys("@ESC");
  const BuildResult r = f.build(WorkKind::kRelative, test::kBase, 50, 50);
  EXPECT_EQ(r.outcome, BuildOutcome::kStopped);
  WorkFile file = f.open(WorkKind::kRelative);
  EXPECT_EQ(file.counts(), (WorkCounts{50, 50, 0, 0, 0, 0}));
  EXPECT_EQ(r.counts, file.counts());
  EXPECT_EQ(f.console.screen().row_text(25).substr(26, 30), "Locating Ancestors for RGL= -1");
}

TEST(Escape, InTheTreePhaseKeepsWhatWasWritten) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  // Keys are looked at after each entry whose children were walked: the base's come first.
  f.keys("@ESC");
  const BuildResult r = f.build(WorkKind::kDescendant, test::kBase, 0, 50);
  EXPECT_EQ(r.outcome, BuildOutcome::kStopped);
  WorkFile file = f.open(WorkKind::kDescendant);
  EXPECT_EQ(file.counts(), (WorkCounts{0, 50, 0, 1, 0, 2}));
  EXPECT_EQ(test::render_trees(file), std::vector<std::string>{"L1 6: [0] 6 | [1] 13 14*"});
  EXPECT_EQ(test::check_invariants(file, b.person_count()), "");
}

}  // namespace
}  // namespace tav::rel
