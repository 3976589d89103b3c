// A family edit whose commit does not fit on the disk: a real small tmpfs (mounting needs
// root; skipped otherwise) holds the database; the commit fails with 61, the update layer has
// said so on line 25, and the database reads back as it was.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/database/family_edit.h"
#include "tests/database/db_fixture.h"
#include "tests/support/small_disk.h"

namespace tav::db {
namespace {

namespace fs = std::filesystem;

TEST(FamilyEditDisk, CommitOntoAFullDiskIsUndone) {
  test::DbFixture f;
  tav::test::SmallDisk disk(fs::path(f.dir.path()) / "disk", 512);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << disk.why();
  fs::current_path(disk.path());  // the database on the small disk; the fixture's folder comes back
  DatabaseBuilder b;
  b.person("Smith", "John", 'M').comment("the old note");
  b.person("Brown", "Mary", 'F');
  f.write(b);
  ASSERT_TRUE(disk.leave_free(8192));
  f.keys("SPACE");  // the key the update layer's message waits for
  {
    Database d(*f.ctx, LayerForm::kSecond, Access::kReadWrite);
    ASSERT_TRUE(test::open_all(d));
    FamilyEdit edit(d);
    ASSERT_TRUE(edit.write_note({kPersonType, 1}, std::string(20000, 'n')).ok());
    int id = 0;
    ASSERT_TRUE(edit.add_person({.surname = "New", .given = "One", .sex = 'M'}, &id).ok());
    const EditStatus s = edit.commit(DateTime{2026, 12, 20});
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.shown());
    EXPECT_EQ(s.number(), kErrDiskFull);
    EXPECT_FALSE(edit.changed());
  }
  Database d(*f.ctx, LayerForm::kSecond, Access::kRead);
  ASSERT_TRUE(test::open_all(d));
  EXPECT_EQ(d.person_count(), 2);
  EXPECT_EQ(d.misc_count(), 1);
  PersonRecord p;
  ASSERT_TRUE(d.read_person(1, &p).ok());
  CommentRecord c;
  ASSERT_TRUE(d.read_misc(p.COMREC(), &c).ok());
  EXPECT_EQ(trim_right(c.comment_text()), "the old note");
}

}  // namespace
}  // namespace tav::db
