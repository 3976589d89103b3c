// The new database of tavnewdb: three files with header records only and one stamp, which
// the access layer opens and an import fills; existing files are never overwritten.
#include "common/database/new_database.h"

#include "tests/programs/tavgedcm/validate_fixture.h"

namespace tav::tavgedcm::test {
namespace {

TEST(NewDatabase, HeadersOnlyOneStampAndNoOverwrite) {
  Session s;
  const db::NewDatabaseNames names{"A.NAM", "A.ADR", "A.OTH"};
  const db::Stamp stamp = db::new_stamp(s.ctx.host);
  ASSERT_TRUE(db::create_database(s.ctx.host, names, stamp).ok());
  EXPECT_EQ(s.dir.read("A.NAM").size(), 100u);
  EXPECT_EQ(s.dir.read("A.ADR").size(), 108u);
  EXPECT_EQ(s.dir.read("A.OTH").size(), 50u);
  s.block.file_names[fn::kNameFile] = names.name_file;
  s.block.file_names[fn::kAddressFile] = names.address_file;
  s.block.file_names[fn::kMiscFile] = names.misc_file;
  {
    db::Database d(s.ctx, db::LayerForm::kSecond);
    ASSERT_TRUE(d.open_name_file());
    ASSERT_TRUE(d.open_address_file());  // the stamps match
    ASSERT_TRUE(d.open_misc_file());
    EXPECT_EQ(d.person_count(), 0);
    EXPECT_EQ(d.stamp(), stamp);
  }
  EXPECT_TRUE(validation_faults(s).empty());
  // A second creation over the same names changes nothing.
  s.dir.write("A.ADR", "keep me");
  EXPECT_EQ(db::create_database(s.ctx.host, names, stamp).number(), db::kErrFileExists);
  EXPECT_EQ(s.dir.read("A.ADR"), "keep me");
}

TEST(NewDatabase, StampsDiffer) {
  Host h;
  const db::Stamp first = db::new_stamp(h);
  bool other = false;
  for (int k = 0; k < 8 && !other; ++k) other = db::new_stamp(h) != first;
  EXPECT_TRUE(other);
}

}  // namespace
}  // namespace tav::tavgedcm::test
