// TAVREN on a real terminal (tmux): from the menu's F1, a person added on the person form
// shows on the main screen, and F9 and F10 leave through the menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace tav {
namespace {

using test::TmuxSession;

TEST(TavrenEndToEnd, AddAPersonAndLeave) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const std::string bin = TAV_BINARY_DIR;
  if (!std::filesystem::exists(bin + "/tavrenna")) GTEST_SKIP() << "tavrenna is not built";
  test::TempDir dir;
  ASSERT_EQ(std::system((bin + "/tavnewdb >/dev/null").c_str()), 0);
  TmuxSession t(bin + "/tavrenna", {.cwd = dir.path()});
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.wait_for("MAIN MENU")) << t.capture();
  t.send_keys({"F1"});
  ASSERT_TRUE(t.wait_for("No persons in this database: F2 adds one")) << t.capture();
  t.send_keys({"F2"});
  ASSERT_TRUE(t.wait_for("Add a Person")) << t.capture();
  t.send_text("Smith");
  t.send_keys({"Enter"});
  t.send_text("John");
  t.send_keys({"Enter"});
  t.send_text("m3 Feb 1850");  // the sex field turns "m" into "M" and moves on
  t.send_keys({"F1"});
  ASSERT_TRUE(t.wait_for("Smith, John")) << t.capture();
  EXPECT_NE(t.capture().find("Born  3 Feb 1850"), std::string::npos) << t.capture();
  t.send_keys({"F9"});
  ASSERT_TRUE(t.wait_for("MAIN MENU")) << t.capture();
  t.send_keys({"F10"});
  EXPECT_TRUE(t.wait_until([&](const std::string&) { return t.exited(); })) << t.capture();
  EXPECT_TRUE(dir.exists("TAVREN.NDX"));
}

}  // namespace
}  // namespace tav
