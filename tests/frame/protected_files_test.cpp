/*
 * Checks which file names is_protected_file refuses: the database files, the configuration file
 * and the journal, whose name comes from that of the name file. The fixture fills a temporary
 * folder with small files, and each test asks about names that reach them by padding, letter case,
 * drive prefix, relative path or link. Names with C: or no drive are expected to land in that
 * folder, while D: follows TAVRENNA_DRIVE_D.
 */
#include "common/frame/protected_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/frame/state_block.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

class ProtectedFiles : public ::testing::Test {
 protected:
  ProtectedFiles() {
    for (const char* f : {"TAVREN.NAM", "TAVREN.ADR", "TAVREN.OTH", "TAVREN.DAT", "OTHER.FIL"})
      std::ofstream(dir_.file(f)) << "records";
    // The folder has to exist, since both the paths through sub/.. and the links made inside it
    // are followed on the real disk.
    std::filesystem::create_directory(dir_.file("sub"));
  }
  // The environment belongs to the whole process, so a drive D set by one test would otherwise
  // still be in force in the next.
  ~ProtectedFiles() override { unsetenv("TAVRENNA_DRIVE_D"); }
  bool is_protected(const std::string& name) const {
    return is_protected_file(host_, block_, name);
  }

  test::TempDir dir_;
  Host host_;
  SharedState block_ = initialized_block();
};

TEST_F(ProtectedFiles, TheDatabaseFilesTheJournalAndTheConfigurationFileAreRefused) {
  struct Case {
    const char* name;
    bool refused;
  };
  const Case cases[] = {
      {"C:TAVREN  .NAM", true},
      {"C:TAVREN.ADR", true},
      {"TAVREN.OTH", true},
      {"TAVREN.DAT", true},
      {"tavren.nam", true},    // an existing file is found whatever the case
      {"C:TAVREN.JNL", true},  // the journal, though it is not there
      {"c:tavren.jnl", true},  // the suite would find a journal of that name
      {"sub/../TAVREN.NAM", true},
      {"sub\\..\\TAVREN.ADR", true},
      {"OTHER.FIL", false},
      {"C:TAVREN.NDX", false},
      {"sub/TAVREN.NAM", false},
      {"REPORT  .FIL  ", false},
      {"LPT1:", false},
      {"", false},
      {"              ", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_protected(c.name), c.refused) << '"' << c.name << '"';
  }
}

TEST_F(ProtectedFiles, LinksAndDriveFoldersLeadToTheSameFile) {
  namespace fs = std::filesystem;
  fs::create_hard_link(dir_.file("TAVREN.ADR"), dir_.file("HARD.LNK"));
  fs::create_symlink("TAVREN.OTH", dir_.file("SOFT.LNK"));
  // A relative target counts from the link's own folder, so this one means TAVREN.JNL beside the
  // database.
  fs::create_symlink("../TAVREN.JNL", dir_.file("sub/JOURNAL.LNK"));  // not there yet
  // A link to itself never reaches a file; the answer must be a plain false, not a hang or an
  // exception.
  fs::create_symlink("LOOP.LNK", dir_.file("LOOP.LNK"));
  fs::create_symlink(dir_.path(), dir_.file("sub/up"));
  EXPECT_TRUE(is_protected("HARD.LNK"));
  EXPECT_TRUE(is_protected("SOFT.LNK"));
  EXPECT_TRUE(is_protected("sub/JOURNAL.LNK"));
  EXPECT_TRUE(is_protected("sub/up/TAVREN.DAT"));
  EXPECT_FALSE(is_protected("LOOP.LNK"));
  setenv("TAVRENNA_DRIVE_D", dir_.path().c_str(), 1);
  EXPECT_TRUE(is_protected("D:TAVREN.NAM"));
  EXPECT_TRUE(is_protected("D:TAVREN.JNL"));
  setenv("TAVRENNA_DRIVE_D", dir_.file("sub").c_str(), 1);
  EXPECT_FALSE(is_protected("D:TAVREN.NAM"));
  // The database may live on another drive than the output.
  block_.file_names[fn::kNameFile] = "D:FAMILY.NAM";
  std::ofstream(dir_.file("sub/FAMILY.NAM")) << "records";
  EXPECT_TRUE(is_protected("sub/FAMILY.NAM"));
  EXPECT_TRUE(is_protected("sub/family.jnl"));
  // Protection follows the names in the block: the old name file still exists but is now an
  // ordinary file.
  EXPECT_FALSE(is_protected("TAVREN.NAM"));
}

TEST_F(ProtectedFiles, TheJournalIsTheNameFileWithTheExtensionJnl) {
  EXPECT_EQ(journal_host_path(host_, "C:TAVREN  .NAM"), "TAVREN.JNL");
  EXPECT_EQ(journal_host_path(host_, "FAMILY"), "FAMILY.JNL");
  EXPECT_EQ(journal_host_path(host_, "  "), "");
}

}  // namespace
}  // namespace tav
