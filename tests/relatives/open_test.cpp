// Opening a work file in check mode, with the three message sets, and deleting it.
#include <gtest/gtest.h>

#include "common/relatives/work_file.h"
#include "tests/relatives/family.h"
#include "tests/relatives/relatives_fixture.h"

namespace tav::rel {
namespace {

using test::at_column;
using test::RelFixture;

enum class Damage { kNone, kMissing, kLetter, kMark, kStamp, kTruncated, kBaseBeyond, kAcnt };

void damage(RelFixture& f, Damage d) {
  const std::string path = f.host->host_path(f.file_name(WorkKind::kAncestor));
  std::string bytes = f.dir.read(path);
  switch (d) {
    case Damage::kNone:
      return;
    case Damage::kMissing:
      std::remove(f.dir.file(path).c_str());
      return;
    case Damage::kLetter:
      bytes[0] = 'w';
      break;
    case Damage::kMark:
      bytes[1] = 5;  // a selection-set work file's mark
      break;
    case Damage::kStamp:
      bytes[7] ^= 0x40;
      break;
    case Damage::kTruncated:
      bytes.resize(24);
      break;
    case Damage::kBaseBeyond:
      bytes[24 + 8] = 99;
      break;
    case Damage::kAcnt:
      bytes[12 + 8] = 99;
      break;
  }
  f.dir.write(path, bytes);
}

TEST(Open, ChecksAndTheirMessages) {
  const std::string missing = "Unable to open file C:ANCESTOR.WRK...";
  struct Case {
    const char* name;
    Damage damage;
    CheckMessages messages;
    std::string line25;  // "" when nothing is shown
  } cases[] = {
      {"sound", Damage::kNone, CheckMessages::kAll, ""},
      {"missing, quiet", Damage::kMissing, CheckMessages::kQuiet, ""},
      {"missing, printing", Damage::kMissing, CheckMessages::kAll, at_column(25, missing)},
      {"missing, relative", Damage::kMissing, CheckMessages::kRelative, at_column(25, missing)},
      {"letter, quiet", Damage::kLetter, CheckMessages::kQuiet,
       at_column(29, "Invalid Work File...")},
      {"mark, printing", Damage::kMark, CheckMessages::kAll, at_column(29, "Invalid Work File...")},
      {"mark, relative", Damage::kMark, CheckMessages::kRelative,
       at_column(27, "Invalid RELATIVE File...")},
      {"stamp, quiet", Damage::kStamp, CheckMessages::kQuiet, ""},
      {"stamp, printing", Damage::kStamp, CheckMessages::kAll,
       at_column(25, "Unmatched NAME & Work Files...")},
      {"stamp, relative", Damage::kStamp, CheckMessages::kRelative,
       at_column(23, "Unmatched NAME & RELATIVE Files...")},
      {"no base entry", Damage::kTruncated, CheckMessages::kQuiet,
       at_column(29, "Invalid Work File...")},
      {"base beyond the name file", Damage::kBaseBeyond, CheckMessages::kAll,
       at_column(29, "Invalid Work File...")},
      {"more ancestors counted than held", Damage::kAcnt, CheckMessages::kAll,
       at_column(29, "Invalid Work File...")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelFixture f;
    db::DatabaseBuilder b = test::family();
    f.write(b);
    ASSERT_EQ(f.build(WorkKind::kAncestor, test::kBase, 50, 0).outcome, BuildOutcome::kBuilt);
    damage(f, c.damage);
    f.block.file_names[fn::kCurrentWork] = "RELATIVE.WRK  ";
    f.keys("SPACE");
    WorkFile file;
    const bool ok =
        open_work_file(*f.ctx, *f.database, f.file_name(WorkKind::kAncestor), c.messages, &file);
    EXPECT_EQ(ok, c.damage == Damage::kNone);
    EXPECT_EQ(file.is_open(), ok);
    EXPECT_EQ(f.console.lines25.empty() ? "" : f.console.lines25[0], c.line25);
    EXPECT_EQ(f.block.file_names[fn::kCurrentWork],
              ok ? f.file_name(WorkKind::kAncestor) : "RELATIVE.WRK  ");
    if (ok) {
      EXPECT_EQ(file.base_id(), test::kBase);
      EXPECT_EQ(file.counts().ACNT, 4);
    }
  }
}

TEST(Open, RelativeFileFromTheCurrentSlot) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  ASSERT_EQ(f.build(WorkKind::kDescendant, test::kSon, 0, 5).outcome, BuildOutcome::kBuilt);
  WorkFile file;
  ASSERT_TRUE(open_relative_file(*f.ctx, *f.database, &file));
  EXPECT_EQ(file.name(), f.file_name(WorkKind::kDescendant));
  EXPECT_EQ(file.base_id(), test::kSon);
  EXPECT_EQ(file.counts(), (WorkCounts{0, 5, 0, 1, 0, 1}));
}

TEST(Open, ReadsStayInsideTheirPart) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  ASSERT_EQ(f.build(WorkKind::kAncestor, test::kBase, 50, 0).outcome, BuildOutcome::kBuilt);
  WorkFile file = f.open(WorkKind::kAncestor);
  AncestorEntry a;
  RelativeEntry r;
  GenerationHeader h;
  EXPECT_TRUE(file.read_ancestor(7, &a).ok());
  EXPECT_EQ(file.read_ancestor(8, &a).number(), 63);  // the first tree's header
  EXPECT_EQ(file.read_ancestor(2, &a).number(), 63);
  EXPECT_EQ(file.read_relative(7, &r).number(), 63);
  EXPECT_TRUE(file.read_header(8, &h).ok());
  EXPECT_EQ(file.read_header(file.record_count() + 1, &h).number(), 63);
}

TEST(Delete, MissingFileIsNoError) {
  RelFixture f;
  delete_work_file(*f.ctx, "NOSUCH.WRK");
  db::DatabaseBuilder b = test::family();
  f.write(b);
  ASSERT_EQ(f.build(WorkKind::kAncestor, test::kBase, 50, 0).outcome, BuildOutcome::kBuilt);
  delete_work_file(*f.ctx, f.file_name(WorkKind::kAncestor));
  EXPECT_FALSE(f.host->exists(f.file_name(WorkKind::kAncestor)));
}

}  // namespace
}  // namespace tav::rel
