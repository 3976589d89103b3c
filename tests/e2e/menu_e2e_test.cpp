// The suite on a real terminal (tmux): the title, the menu with its clock running, a date
// format chosen, a shell and back, and the way out of the suite with the terminal as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace tav {
namespace {

using test::TmuxSession;

// Row `row` (1-based) of a captured pane.
std::string pane_row(const std::string& pane, int row) {
  size_t start = 0;
  for (int i = 1; i < row && start != std::string::npos; ++i) {
    start = pane.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  return pane.substr(start, pane.find('\n', start) - start);
}

// The time shown on the menu ("HH:MM:SS" after "TIME: "), or empty.
std::string shown_time(const std::string& pane) {
  const size_t at = pane.find("TIME: ");
  return at == std::string::npos ? "" : pane.substr(at + 6, 8);
}

TEST(MenuEndToEnd, TitleMenuClockFormatShellAndLeave) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const std::string exe = TAV_BINARY_DIR "/tavrenna";
  if (!std::filesystem::exists(exe)) GTEST_SKIP() << exe << " is not built";
  test::TempDir dir;
  // After the suite: whether the terminal modes are as before, then a shell to type into.
  const std::string command = "before=$(stty -g); " + exe +
                              "; if [ \"$(stty -g)\" = \"$before\" ]; then echo MODES-RESTORED;"
                              " else echo MODES-CHANGED; fi; exec /bin/sh";
  TmuxSession t(command, {.cwd = dir.path()});
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.wait_for("TAVRENNA")) << t.capture();
  ASSERT_TRUE(t.wait_for("MAIN MENU")) << t.capture();

  // The clock runs while the menu waits.
  const std::string first = shown_time(t.capture());
  ASSERT_EQ(first.size(), 8u) << t.capture();
  EXPECT_TRUE(t.wait_until([&](const std::string& p) {
    const std::string now = shown_time(p);
    return now.size() == 8 && now != first;
  })) << t.capture();

  // F4, 2, 3: the date shows as YYYY.MM.DD at once; Escape keeps it.
  t.send_keys({"F4"});
  ASSERT_TRUE(t.wait_for("2) Change DATE Format")) << t.capture();
  t.send_keys({"2"});
  ASSERT_TRUE(t.wait_for("4) SAVE")) << t.capture();
  t.send_keys({"3"});
  EXPECT_TRUE(t.wait_until([](const std::string& p) {
    const std::string row = pane_row(p, 18);
    const size_t at = row.find("DATE: ");
    return at != std::string::npos && row.size() > at + 16 && row[at + 10] == '.' &&
           row[at + 13] == '.';
  })) << t.capture();
  t.send_keys({"Escape"});
  ASSERT_TRUE(t.wait_for("Select OPTION by pressing appropriate function key")) << t.capture();

  // F8: a shell with the hint above it; "exit" brings the menu back whole.
  t.send_keys({"F8"});
  ASSERT_TRUE(t.wait_for("enter the command EXIT")) << t.capture();
  t.send_text("echo in-the-shell-$((40+2))");
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("in-the-shell-42")) << t.capture();
  t.send_text("exit");
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("F10 Return to DOS")) << t.capture();
  const std::string menu = t.capture();
  EXPECT_EQ(menu.find("in-the-shell"), std::string::npos) << menu;
  EXPECT_NE(pane_row(menu, 1).find("╔═══"), std::string::npos) << menu;
  EXPECT_NE(menu.find("DATE: "), std::string::npos) << menu;

  // F10 leaves the suite; the terminal is as it was and takes commands again.
  t.send_keys({"F10"});
  ASSERT_TRUE(t.wait_for("MODES-RESTORED")) << t.capture();
  EXPECT_EQ(t.capture().find("F10 Return to DOS"), std::string::npos) << t.capture();
  t.send_text("echo typed-$((1+1))");
  t.send_keys({"Enter"});
  EXPECT_TRUE(t.wait_for("typed-2")) << t.capture();
}

}  // namespace
}  // namespace tav
