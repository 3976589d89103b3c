// The terminal backend on a real terminal (tmux): code page 437 glyphs, colours, decoded
// keys, a too-small window, and the terminal given back after a normal end and a crash.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_session.h"

namespace tav {
namespace {

using test::TmuxSession;

// Runs the demo, then reports whether the terminal modes are as they were before. The
// shell stays (tmux may scroll the pane of an ended command) until the session is killed.
std::string demo_command() {
  return "before=$(stty -g); " TAV_BINARY_DIR
         "/tav_terminal_demo; "
         "if [ \"$(stty -g)\" = \"$before\" ]; then echo MODES-RESTORED; else echo MODES-CHANGED; "
         "fi; "
         "exec sleep 60";
}

class TerminalConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TerminalConsoleTest, DrawsGlyphsAndColoursAndNeverRawBytes) {
  TmuxSession t(demo_command());
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.wait_for("Last key: none")) << t.capture();
  std::string pane = t.capture();
  EXPECT_NE(pane.find("╔══════"), std::string::npos) << pane;
  EXPECT_NE(pane.find("LOW:☺☻♥♦♣♠ ARROWS:↑↓→← HOUSE:⌂"), std::string::npos) << pane;
  EXPECT_NE(pane.find("HIGH:üéäöñ BOX:┌─┐│└┘ BLOCKS:░▒▓█"), std::string::npos) << pane;
  // Escape bytes in data are shown as glyphs; the screen was not cleared by them.
  EXPECT_NE(pane.find("DATA:←[2J←]0;x•¢end"), std::string::npos) << pane;
  EXPECT_NE(pane.find("idle 1"), std::string::npos) << pane;

  std::string colours = t.capture(true);
  EXPECT_NE(colours.find("\x1b[31mRED"), std::string::npos) << colours;
  EXPECT_NE(colours.find("\x1b[93m\x1b[44mYELLOW-ON-BLUE"), std::string::npos) << colours;
  EXPECT_NE(colours.find("\x1b[30m\x1b[47mREVERSE"), std::string::npos) << colours;
  EXPECT_NE(colours.find("\x1b[5m\x1b[92mBLINK"), std::string::npos) << colours;
}

TEST_F(TerminalConsoleTest, MonochromeShowsAttributesWithoutColours) {
  TmuxSession t(demo_command(), {.env = {"TAVRENNA_MONO=1"}});
  ASSERT_TRUE(t.wait_for("Last key: none")) << t.capture();
  std::string shown = t.capture(true);
  EXPECT_EQ(shown.find("\x1b[31m"), std::string::npos) << shown;  // no red
  EXPECT_NE(shown.find("\x1b[7mREVERSE"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\x1b[1;5mBLINK"), std::string::npos) << shown;
}

TEST_F(TerminalConsoleTest, DecodesKeys) {
  TmuxSession t(demo_command());
  ASSERT_TRUE(t.wait_for("Last key: none")) << t.capture();
  struct Case {
    const char* name;
    std::string key;  // a tmux key name, or literal text when `literal`
    bool literal;
    std::string shown;
  } cases[] = {
      {"F1", "F1", false, "EXT 59"},
      {"F10 is last: F9 here", "F9", false, "EXT 67"},
      {"Shift+Tab", "BTab", false, "EXT 15"},
      {"Home", "Home", false, "EXT 71"},
      {"Page Down", "NPage", false, "EXT 81"},
      {"Delete", "DC", false, "EXT 83"},
      {"Ctrl+End", "C-End", false, "EXT 117"},
      {"Ctrl+Page Up", "C-PPage", false, "EXT 132"},
      {"Alt+X", "M-x", false, "EXT 45"},
      {"Alt+F6", "M-F6", false, "EXT 109"},
      {"Escape alone", "Escape", false, "KEY 27"},
      {"Backspace", "BSpace", false, "KEY 8"},
      {"Enter", "Enter", false, "KEY 13"},
      {"a letter", "q", true, "KEY 113"},
      {"a UTF-8 letter", "ü", true, "KEY 129"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.literal) {
      t.send_text(c.key);
    } else {
      t.send_keys({c.key});
    }
    EXPECT_TRUE(t.wait_for("Last key: " + c.shown + ".")) << t.capture();
  }
  t.send_keys({"F10"});
  EXPECT_TRUE(t.wait_for("MODES-RESTORED")) << t.capture();
  EXPECT_EQ(t.capture().find("LOW:"), std::string::npos) << "the program's screen stayed";
}

TEST_F(TerminalConsoleTest, RestoresTheTerminalAfterACrash) {
  TmuxSession t(demo_command());
  ASSERT_TRUE(t.wait_for("Last key: none")) << t.capture();
  t.send_text("A");  // the demo aborts
  EXPECT_TRUE(t.wait_for("MODES-RESTORED")) << t.capture();
}

TEST_F(TerminalConsoleTest, SuspendGivesTheTerminalToACommand) {
  TmuxSession t(demo_command());
  ASSERT_TRUE(t.wait_for("Last key: none")) << t.capture();
  t.send_text("S");
  ASSERT_TRUE(t.wait_for("shell here")) << t.capture();
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("LOW:☺")) << t.capture();  // drawn again in full
  t.send_keys({"F1"});
  EXPECT_TRUE(t.wait_for("Last key: EXT 59.")) << t.capture();

  t.send_text("M");
  ASSERT_TRUE(t.wait_for("Back with EXIT ►\nshell here")) << t.capture();
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("LOW:☺")) << t.capture();
  t.send_keys({"F10"});
  EXPECT_TRUE(t.wait_for("MODES-RESTORED")) << t.capture();
  EXPECT_EQ(t.capture().find("LOW:"), std::string::npos) << "the program's screen stayed";
}

TEST_F(TerminalConsoleTest, SmallWindowShowsAMessageUntilEnlarged) {
  TmuxSession t(demo_command(), {.width = 70, .height = 20});
  ASSERT_TRUE(t.wait_for("needs a window of at least 80 x 25; this one is 70 x 20")) << t.capture();
  EXPECT_TRUE(t.wait_for("Please enlarge it.")) << "wrapped to the window: " << t.capture();
  t.resize(40, 20);
  EXPECT_TRUE(t.wait_for("25; this one is 40 x 20. Please enlarge")) << t.capture();
  t.resize(80, 25);
  EXPECT_TRUE(t.wait_for("LOW:☺")) << t.capture();
}

}  // namespace
}  // namespace tav
