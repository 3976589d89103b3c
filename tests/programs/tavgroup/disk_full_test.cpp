// A run of family group reports onto a disk that fills up: a real small tmpfs (mounting needs
// root; skipped otherwise) holds the report file. The write error names the file and waits;
// the file then holds the start of the report exactly as a run with room writes it (nothing
// doubled, nothing out of order), and Escape abandons the run with the file as it was.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/database/demo_family.h"
#include "common/frame/program.h"
#include "tests/programs/tavgroup/fixture.h"
#include "tests/support/small_disk.h"
#include "tests/support/watching_console.h"

namespace tav::tavgroup {
Transfer run(Context& ctx);
}

namespace tav::tavgroup::test {
namespace {

namespace fs = std::filesystem;

TEST_F(GroupTest, ReportOntoAFullDiskKeepsTheStartOfTheReport) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  const std::string options = "\"1\" \"N\" \"1\" \"1\" \"N\" \"Y\" \"A\" ";
  run(select_range(1, 41) + to_file() + options + "SPACE");
  const std::string whole = dir_.read("REPORT.FIL");
  // More than the disk holds. The file buffer may take it all, so the error may come at the
  // report's last write, when the buffer goes out.
  ASSERT_GT(whole.size(), 100'000u);

  tav::test::SmallDisk disk(fs::path(dir_.path()) / "disk", 512);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << disk.why();
  ASSERT_TRUE(disk.leave_free(20 * 1024));
  ::setenv("TAVRENNA_DRIVE_D", disk.path().c_str(), 1);
  ::setenv("TAVRENNA_NOW", "1996-10-15 09:30:00", 1);  // the date of the run above
  tav::test::WatchingConsole console(
      select_range(1, 41) + "F4 \"3\" CTRL-END \"D:REPORT.FIL\" ENTER " + options + "ESC SPACE",
      dir_, "disk/REPORT.FIL");
  SharedState block = block_;
  Context ctx{block, console, host_};
  try {
    (void)tav::tavgroup::run(ctx);
  } catch (const ScriptEnded&) {
  }
  ::unsetenv("TAVRENNA_DRIVE_D");
  ::unsetenv("TAVRENNA_NOW");

  const std::vector<std::string> at_error =
      console.files_at("Error writing to D:REPORT.FIL  ...(ERR= 61 ERL=");
  ASSERT_EQ(at_error.size(), 1u);
  const std::string& kept = at_error[0];
  EXPECT_GT(kept.size(), 0u);
  EXPECT_LT(kept.size(), whole.size());
  EXPECT_TRUE(kept == whole.substr(0, kept.size()));
  EXPECT_TRUE(dir_.read("disk/REPORT.FIL") == kept);  // Escape: nothing more is written
  EXPECT_EQ(console.files_at("End of Report...").size(), 1u);
}

}  // namespace
}  // namespace tav::tavgroup::test
