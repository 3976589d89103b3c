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

namespace tav::db {
namespace {

namespace fs = std::filesystem;

// A tmpfs of `kib` KiB mounted at `at` and made the current folder for the life of the
// object (the previous current folder comes back).
class SmallDisk {
 public:
  SmallDisk(const fs::path& at, int kib) : at_(at), previous_(fs::current_path()) {
    fs::create_directories(at_);
    const std::string options = "size=" + std::to_string(kib) + "k";
    mounted_ = ::mount("tavrenna-test", at_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) why_ = std::strerror(errno);
    if (mounted_) fs::current_path(at_);
  }
  ~SmallDisk() {
    fs::current_path(previous_);
    if (mounted_) (void)::umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  // Fills the disk with a file until `bytes` are left free.
  void leave_free(uint64_t bytes) const {
    struct statvfs st {};
    ASSERT_EQ(::statvfs(at_.c_str(), &st), 0);
    const uint64_t free = uint64_t{st.f_bavail} * st.f_frsize;
    ASSERT_GE(free, bytes);
    std::ofstream filler(at_ / "FILLER", std::ios::binary);
    const std::string block(free - bytes, 'x');
    filler.write(block.data(), static_cast<std::streamsize>(block.size()));
  }

 private:
  fs::path at_, previous_;
  bool mounted_ = false;
  std::string why_;
};

TEST(FamilyEditDisk, CommitOntoAFullDiskIsUndone) {
  test::DbFixture f;
  SmallDisk disk(fs::path(f.dir.path()) / "disk", 512);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << disk.why();
  DatabaseBuilder b;
  b.person("Smith", "John", 'M').comment("the old note");
  b.person("Brown", "Mary", 'F');
  f.write(b);
  disk.leave_free(8192);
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
