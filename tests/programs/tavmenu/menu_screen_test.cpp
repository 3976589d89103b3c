// The main menu's screen, cell for cell, and the keys that the main screen refuses.
#include <string>
#include <vector>

#include "tests/programs/tavmenu/menu_fixture.h"

namespace tav::test {
namespace {

// Checks the main menu by comparing the console with a model screen built here, and by counting
// tones for refused keys. Tests run the menu through the fixture with a key script; running out of
// script stops the menu while its screen can still be read. The model is painted in order, blanks
// first, then the frame, then the item table, and is compared with the real screen by text and by
// attribute. Other tests look at what the menu leaves in place, which program it passes control
// to, and whether its clock moves.
struct Item {
  int slot, row, col;
  std::string text;
};

// The menu screen as the suite shows it (centred items at their columns).
const std::vector<Item> kExpected = {
    {1, 3, 36, "Tavrenna"},
    {6, 4, 35, "MAIN MENU"},
    {1, 6, 5, "F1  Create/Display/Update Family files"},
    {1, 8, 5, "F2  Produce Reports"},
    {1, 9, 9, "A. Ancestor/Descendant/Relative"},
    {1, 10, 9, "B. FAMILY Group Reports"},
    {1, 11, 9, "C. Ancestor/Descendant CHARTs"},
    {1, 13, 5, "F3  Utility Functions"},
    {1, 14, 9, "A. Change File names               D. Export/Import Data"},
    {1, 15, 9, "B. Change Colors & Error Tone      E. File Validation"},
    {1, 16, 9, "C. Change Printer controls"},
    {1, 18, 5, "F4  Set DATE,TIME & Date FORMAT"},
    {1, 20, 5, "F8  Execute DOS Commands (DOS 3.0 or later)"},
    {1, 22, 5, "F10 Return to DOS"},
    {1, 18, 41, "DATE:"},
    {1, 18, 59, "TIME:"},
    {1, 25, 14, "Select OPTION by pressing appropriate function key"},
    {5, 18, 47, "12-20-2026"},
    {5, 18, 65, "03:04:05"},
};

// Every cell of the screen: the frame in slot 11, the items, blanks in slot 1 elsewhere.
void expect_main_screen(const MenuTest& t, const Screen& s, const SharedState& block) {
  // One row and one column more than the screen, so that the 1-based positions serve as indexes;
  // row 0 and column 0 stay unused.
  std::vector<std::string> chars(26, std::string(81, ' '));
  std::vector<std::vector<int>> slots(26, std::vector<int>(81, 1));
  // There is no bounds check: a text must end by column 80, the last index of a row.
  auto put = [&](int slot, int row, int col, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
      chars[row][col + i] = text[i];
      slots[row][col + i] = slot;
    }
  };
  // 1 + 77 + 1 characters put the right border in column 79; column 80 stays blank in slot 1.
  put(11, 1, 1, "\xC9" + std::string(77, '\xCD') + "\xBB");
  for (int row = 2; row <= 23; ++row) {
    put(11, row, 1, "\xBA");
    put(11, row, 79, "\xBA");
  }
  put(11, 24, 1, "\xC8" + std::string(77, '\xCD') + "\xBC");
  for (const Item& item : kExpected) put(item.slot, item.row, item.col, item.text);
  int wrong = 0;
  for (int row = 1; row <= 25; ++row) {
    // The substr(1) drops the unused column 0, which leaves the 80 characters of the row.
    EXPECT_EQ(s.row_text(row), chars[row].substr(1)) << "row " << row;
    for (int col = 1; col <= 80; ++col) {
      // The counter moves on mismatches alone, so a wrong colour scheme gives five messages
      // instead of up to 2000.
      if (s.cell(row, col).attr != slot_attribute(block, slots[row][col]) && wrong++ < 5)
        ADD_FAILURE() << "attribute at row " << row << " column " << col;
    }
  }
  (void)t;
}

TEST_F(MenuTest, OnABlankScreenTheMenuDrawsTheFrameAndItsScreen) {
  EXPECT_EQ(run_menu(""), "(script ended)");
  expect_main_screen(*this, screen(), block);
  EXPECT_EQ(tones(), 0);
}

// run_menu() would replace the console with a blank one, so this test prepares its own console,
// calls the program directly and expects the exception that run_menu() otherwise catches.
TEST_F(MenuTest, WithTheFrameOnScreenOnlyTheInsideIsCleared) {
  // What a program leaves behind: its frame (here in odd characters) and its own text.
  console = std::make_unique<ScriptConsole>("");
  Screen& s = console->screen();
  s.set_attr(slot_attr(slot::kFrame));
  s.write_at(1, 1, "#");
  s.write_at(1, 79, "#");
  s.write_at(12, 79, "#");
  s.set_attr(slot_attr(slot::kData));
  s.write_at(12, 30, "left behind by a report");
  s.write_at(25, 1, "old prompt on line 25 .................................................. end");
  Context ctx{block, *console, host};
  EXPECT_THROW(tavmenu::run(ctx), ScriptEnded);
  EXPECT_EQ(text(1, 1, 1), "#") << "the frame is kept, not drawn";
  // Column 2 was never written here, so a blank shows that the menu did not draw its top line over
  // the odd corner.
  EXPECT_EQ(text(1, 2, 1), " ");
  EXPECT_EQ(text(12, 79, 1), "#");
  EXPECT_EQ(text(12, 2, 77), std::string(77, ' '));
  EXPECT_EQ(screen().row_text(25),
            std::string(13, ' ') + "Select OPTION by pressing appropriate function key" +
                std::string(17, ' '));
  EXPECT_EQ(text(6, 5, 2), "F1");
}

// Nine keys give nine tones. The letter A is an option under F2 and F3, but means nothing until
// one of them is pressed.
TEST_F(MenuTest, F5LettersAndPlainKeysOnlySoundTheTone) {
  run_menu("F5 \"x\" \"A\" \"2\" ENTER ESC F6 F9 PGDN");
  EXPECT_EQ(tones(), 9);
  expect_main_screen(*this, screen(), block);
}

TEST_F(MenuTest, AnEmptyBlockStartsTheInitializationProgram) {
  // Replaces the initialized block from the fixture's constructor; the menu must then hand over to
  // TAVINIT, where F10 would have given an empty program name.
  block = SharedState{};
  EXPECT_EQ(run_menu("F10"), "TAVINIT");
  EXPECT_EQ(screen().row_text(6), std::string(80, ' ')) << "nothing drawn";
}

TEST_F(MenuTest, F10ClearsTheScreenAndLeavesTheSuite) {
  // An empty program name is how leaving the suite shows in the transfer.
  EXPECT_EQ(run_menu("F10"), "");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen().row_text(row), std::string(80, ' '));
  EXPECT_EQ(screen().attr(), slot_attr(slot::kText));
}

TEST_F(MenuTest, TheClockKeepsRunningWhileTheMenuWaits) {
  // Readings give 03:04:05, 03:04:06 and so on, but fall back to 03:04:05 after the 55th, so the
  // strict order checked below needs a short script.
  host.ticking = true;
  run_menu("SNAP F5 SNAP F5 SNAP");
  const auto& snaps = console->snapshots();
  ASSERT_GE(snaps.size(), 3u);
  std::vector<std::string> times;
  for (const std::string& snap : snaps) {
    const size_t at = snap.find("TIME: ");
    ASSERT_NE(at, std::string::npos);
    // Skips the six characters of the label and its blank. The fixed width hh:mm:ss lets the times
    // be compared as text.
    times.push_back(snap.substr(at + 6, 8));
    EXPECT_NE(snap.find("DATE: 12-20-2026"), std::string::npos);
  }
  EXPECT_LT(times[0], times[1]);
  EXPECT_LT(times[1], times[2]);
}

}  // namespace
}  // namespace tav::test
