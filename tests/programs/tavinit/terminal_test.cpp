// End to end on a real terminal: the executable in tmux shows the title screen in colour,
// then the menu, and F10 leaves the suite.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace tav {
namespace {

// The colour escape sequence that stands right before `text` in an attribute capture.
std::string colour_before(const std::string& capture, const std::string& text) {
  const size_t at = capture.find(text);
  if (at == std::string::npos || at == 0 || capture[at - 1] != 'm') return "";
  const size_t escape = capture.rfind("\x1b[", at);
  return escape == std::string::npos ? "" : capture.substr(escape, at - escape);
}

TEST(Terminal, TitleScreenInColourThenTheMenu) {
  if (!test::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  test::TmuxSession tmux(std::string(TAV_BINARY_DIR) + "/tavrenna",
                         {.cwd = dir.path(), .env = {"TERM=xterm-256color"}});
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.wait_for("Voziv Set of Programs")) << tmux.capture();
  const std::string screen = tmux.capture();
  EXPECT_EQ(screen.rfind("\u2554\u2550\u2550", 0), 0u) << screen;  // the frame at (1, 1)
  if (screen.find("MAIN MENU") == std::string::npos) {
    // Still the title: the name in slot 6 (bright yellow) stands apart from the text of
    // slot 1 (white).
    const std::string colours = tmux.capture(true);
    const std::string title = colour_before(colours, "TAVRENNA");
    EXPECT_NE(title.find("93"), std::string::npos) << colours;
    EXPECT_NE(title, colour_before(colours, "A set of programs")) << colours;
  }
  ASSERT_TRUE(tmux.wait_for("MAIN MENU")) << tmux.capture();
  tmux.send_keys({"F10"});
  EXPECT_TRUE(tmux.wait_until([&](const std::string&) { return tmux.exited(); })) << tmux.capture();
  EXPECT_TRUE(dir.exists("TAVREN.DAT"));
}

}  // namespace
}  // namespace tav
