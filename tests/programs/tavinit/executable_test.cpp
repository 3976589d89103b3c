// The executable itself: started under a program's link name with a key script it shows the
// initialization title first and leaves the suite with status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace tav {
namespace {

TEST(Executable, LinkNameStartsInitializationThenTheMenu) {
  const std::string link = std::string(TAV_BINARY_DIR) + "/tavgroup";
  if (!std::filesystem::exists(link)) GTEST_SKIP() << "the executable is not built: " << link;
  test::TempDir dir;
  dir.write("keys", "SNAP\n");  // the run ends in the menu when the script runs out
  const std::string command =
      "TAVRENNA_KEYS=keys TAVRENNA_SCREEN_LOG=log "
      "TAVRENNA_NOW='1992-04-01 10:00:00' '" +
      link + "' </dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string log = dir.read("log");
  const size_t title = log.find("TAVRENNA");
  ASSERT_NE(title, std::string::npos) << log;
  EXPECT_NE(log.find("Voziv Set of Programs"), std::string::npos);
  // The menu follows the title.
  EXPECT_NE(log.find("MAIN MENU", title), std::string::npos) << log;
  EXPECT_EQ(dir.read("TAVREN.DAT"), "");
}

}  // namespace
}  // namespace tav
