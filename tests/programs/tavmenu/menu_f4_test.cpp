// F4: the date and time entry, the date format choice and SAVE.
#include <string>

#include "common/frame/switcher.h"
#include "tests/programs/tavmenu/menu_fixture.h"
#include "tests/support/suite_run.h"

namespace tav::test {
namespace {

// 50 characters, the length read at column 14 when the main prompt is expected.
constexpr char kSelectOption[] = "Select OPTION by pressing appropriate function key";
constexpr char kFormatPrompt[] = "Select:  1) MM-DD-YYYY  2) DD.MM.YYYY  3) YYYY.MM.DD  4) SAVE";

// A whole record of 80 bytes: 5 for the identifier, 1 for the format and 74 zero bytes. The format
// is the byte value itself, not a digit.
std::string other_record(char code) { return std::string("OTHER") + code + std::string(74, '\0'); }

// Line 25 of a snapshot (its texts there are plain ASCII: byte k is column k + 1).
std::string row25(const std::string& snap) {
  const size_t end = snap.rfind('\n');
  // The snapshot ends with a newline, so the search for the one before it starts at end - 1. For
  // "a\nb\n" end is 3, the newline before is at 1, and the row is "b".
  const size_t start = snap.rfind('\n', end - 1) + 1;
  return snap.substr(start, end - start);
}

class MenuF4Test : public MenuTest {
 protected:
  // What the screen must show once F4 is over, by whichever way it was left: the main prompt is
  // back and both characters of the key name are in the normal colour. Call it after run_menu.
  void expect_end_of_f4() {
    EXPECT_EQ(text(25, 14, 50), kSelectOption);
    EXPECT_EQ(attr(18, 5), slot_attr(slot::kText)) << "F4 no longer marked";
    EXPECT_EQ(attr(18, 6), slot_attr(slot::kText));
  }
  // The host's clock, which the date and time entry sets.
  DateTime now() const { return host.now(); }
};

// The script ends at the prompt, so the prompt and the mark on F4 are still on the screen.
TEST_F(MenuF4Test, TheF4PromptWaitsForTheChoice) {
  run_menu("F4");
  EXPECT_EQ(text(25, 14, 52), "Select:  1) Change DATE, TIME  2) Change DATE Format");
  EXPECT_EQ(attr(18, 5), slot_attr(slot::kHilite));
}

TEST_F(MenuF4Test, EscapeAtTheF4PromptEndsF4) {
  run_menu("F4 ESC");
  expect_end_of_f4();
  EXPECT_EQ(tones(), 0);
}

// The choice takes effect in the shared block at once while the prompt stays up; Escape ends F4
// without undoing it.
TEST_F(MenuF4Test, Format3ShowsAtOnceAndStaysForTheRun) {
  run_menu("F4 \"2\" \"3\" SNAP ESC");
  ASSERT_GE(console->snapshots().size(), 1u);
  EXPECT_NE(console->snapshots()[0].find("DATE: 2026.12.20"), std::string::npos);
  EXPECT_NE(console->snapshots()[0].find(kFormatPrompt), std::string::npos);
  EXPECT_EQ(block.options[0], "\x03");
  EXPECT_EQ(text(18, 47, 10), "2026.12.20");
  expect_end_of_f4();
  EXPECT_FALSE(dir.exists("TAVREN.DAT")) << "not saved";

  // The next start of the menu in the same run keeps it.
  run_menu("");
  EXPECT_EQ(text(18, 47, 10), "2026.12.20");
}

// The cases share one block, so each starts with the format the last one left. The rows that
// expect 1 pick another format first; otherwise a key that did nothing would pass. A wrong key
// here is not refused with a tone but counts as 1.
TEST_F(MenuF4Test, FormatChoices) {
  struct Case {
    const char* name;
    const char* keys;
    const char* date;
    char code;
  };
  const Case cases[] = {
      {"2", "F4 \"2\" \"2\" ENTER", "20.12.2026", 2},
      {"3 then 1", "F4 \"2\" \"3\" \"1\" ESC", "12-20-2026", 1},
      {"a letter counts as 1", "F4 \"2\" \"3\" \"x\" ESC", "12-20-2026", 1},
      {"9 counts as 1", "F4 \"2\" \"2\" \"9\" ESC", "12-20-2026", 1},
      {"0 counts as 1", "F4 \"2\" \"3\" \"0\" ESC", "12-20-2026", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_menu(c.keys);
    EXPECT_EQ(text(18, 47, 10), c.date);
    EXPECT_EQ(block.options[0], std::string(1, c.code));
    expect_end_of_f4();
    EXPECT_EQ(tones(), 0);
  }
}

TEST_F(MenuF4Test, SaveWritesTheOtherRecordAndANewRunShowsTheFormat) {
  // A file of one record. Saving has to extend it to 12 records, 960 bytes, and put the format
  // into the last one at offset 880.
  dir.write("TAVREN.DAT", std::string(80, ' '));
  run_menu("F4 \"2\" \"3\" \"4\"");
  expect_end_of_f4();
  const std::string file = dir.read("TAVREN.DAT");
  ASSERT_EQ(file.size(), 12u * 80);
  EXPECT_EQ(file.substr(0, 80), std::string(80, ' ')) << "other records untouched";
  EXPECT_EQ(file.substr(11 * 80), other_record('\x03'));

  // A second run of the suite, from its start, reads the saved format.
  const SuiteResult second = run_suite_with({.program = "tavmenu", .keys = "SNAP",
                                             .now = kFixedNow});
  ASSERT_FALSE(second.snapshots.empty());
  // The script's SNAP is used up on the title, so picture 0, the end of the run, shows the menu.
  EXPECT_EQ(second.text_at(0, 18, 41, 16), "DATE: 2026.12.20");
  EXPECT_EQ(second.text_at(0, 4, 35, 9), "MAIN MENU");
  EXPECT_EQ(second.block.options[0], "\x03");
}

TEST_F(MenuF4Test, SaveWithoutTheConfigurationFileAsksForTheDiskette) {
  // "4" finds no file and shows the request, "x" looks again in vain, the first Escape goes back
  // to the format choice and the second ends F4. The format chosen before stays in effect.
  run_menu("F4 \"2\" \"2\" \"4\" SNAP \"x\" SNAP ESC SNAP ESC");
  const auto& snaps = console->snapshots();
  ASSERT_GE(snaps.size(), 3u);
  const std::string place = "Place Diskette with TAVREN.DAT in the Default Drive...";
  // find counts from 0, so position 16 is column 17.
  EXPECT_EQ(row25(snaps[0]).find(place), 16u) << "line 25 from column 17";
  EXPECT_NE(snaps[1].find(place), std::string::npos) << "any key checks again";
  EXPECT_NE(snaps[2].find(kFormatPrompt), std::string::npos) << "Escape: back to the choice";
  EXPECT_FALSE(dir.exists("TAVREN.DAT")) << "the check never creates the file";
  EXPECT_EQ(block.options[0], "\x02");
  expect_end_of_f4();
}

TEST_F(MenuF4Test, AFailedWriteIsReported) {
  // The file has to exist, even if empty: without it SAVE stops at the request for the diskette
  // and never comes to the write.
  dir.write("TAVREN.DAT", "");
  host.fail_writes("TAVREN.DAT", 61);
  run_menu("F4 \"2\" \"3\" \"4\" SNAP \"x\" SNAP \"4\" ESC");
  const auto& snaps = console->snapshots();
  ASSERT_GE(snaps.size(), 2u);
  EXPECT_EQ(row25(snaps[0]).find("ERROR Writing to TAVREN.DAT..."), 23u);
  EXPECT_NE(snaps[1].find(kFormatPrompt), std::string::npos) << "any key: back to the choice";
  expect_end_of_f4();
}

// The fixture's clock starts at 12-20-2026 03:04:05, so a change in the date part alone shows that
// the time field was read back as it stood.
TEST_F(MenuF4Test, EnteringADateSetsTheSuitesClock) {
  run_menu("F4 \"1\" SNAP \"12-24-2026\" ENTER");
  ASSERT_GE(console->snapshots().size(), 1u);
  EXPECT_NE(console->snapshots()[0].find("Enter DATE and TIME above"), std::string::npos);
  EXPECT_EQ(now(), (DateTime{2026, 12, 24, 3, 4, 5})) << "the time left as it runs";
  EXPECT_EQ(text(18, 47, 10), "12-24-2026");
  expect_end_of_f4();
  EXPECT_EQ(tones(), 0);
}

// TAB skips the date, which must keep its value when Enter takes both fields.
TEST_F(MenuF4Test, EnteringATime) {
  // Filling the time field runs into the end of the area: the menu's editor sounds the tone.
  run_menu("F4 \"1\" TAB \"10:11:12\" ENTER");
  EXPECT_EQ(now(), (DateTime{2026, 12, 20, 10, 11, 12}));
  EXPECT_EQ(tones(), 1);
  expect_end_of_f4();
}

// With format 2 the same clock value has to come from a text with the day in front, and the
// display afterwards uses that order too.
TEST_F(MenuF4Test, EnteringADateInTheDayFirstFormat) {
  block.options[0] = "\x02";
  run_menu("F4 \"1\" \"24.12.2026\" ENTER");
  EXPECT_EQ(now(), (DateTime{2026, 12, 24, 3, 4, 5}));
  EXPECT_EQ(text(18, 47, 10), "24.12.2026");
}

// The text can be read as numbers, so it is the clock that refuses 30 February. The second date is
// typed without moving the cursor, which shows that the entry starts again at the date field.
TEST_F(MenuF4Test, AnImpossibleDateSoundsTheToneAndReturnsToTheFields) {
  run_menu("F4 \"1\" \"02-30-2026\" ENTER SNAP \"12-24-2026\" ENTER");
  ASSERT_GE(console->snapshots().size(), 1u);
  EXPECT_NE(console->snapshots()[0].find("DATE: 02-30-2026"), std::string::npos)
      << "the fields as the user left them";
  EXPECT_EQ(tones(), 1);
  EXPECT_EQ(now(), (DateTime{2026, 12, 24, 3, 4, 5}));
}

TEST_F(MenuF4Test, AnImpossibleTimeSoundsTheTone) {
  // "25" replaces the hour alone, which makes 25:04:05. After the refusal Escape leaves the entry
  // with the clock as it was.
  run_menu("F4 \"1\" TAB \"25\" ENTER ESC");
  EXPECT_EQ(tones(), 1);
  EXPECT_EQ(now(), (DateTime{2026, 12, 20, 3, 4, 5}));
  expect_end_of_f4();
}

// Both fields are changed on the screen but never entered, so neither may reach the clock.
TEST_F(MenuF4Test, EscapeLeavesTheClockAlone) {
  run_menu("F4 \"1\" \"01-01-2000\" TAB \"11\" ESC");
  EXPECT_EQ(now(), (DateTime{2026, 12, 20, 3, 4, 5}));
  EXPECT_EQ(text(18, 47, 10), "12-20-2026") << "the live display is back";
  EXPECT_EQ(text(18, 65, 8), "03:04:05");
  expect_end_of_f4();
}

// The host's clock moves on, but the fields must not be redrawn under the user's typing, so the
// time shown is the same in all three pictures.
TEST_F(MenuF4Test, TheClockStandsStillDuringTheEntry) {
  host.ticking = true;
  run_menu("F4 \"1\" SNAP RIGHT SNAP RIGHT SNAP");
  const auto& snaps = console->snapshots();
  ASSERT_GE(snaps.size(), 3u);
  const auto time_of = [](const std::string& s) { return s.substr(s.find("TIME: "), 14); };
  EXPECT_EQ(time_of(snaps[0]), time_of(snaps[1]));
  EXPECT_EQ(time_of(snaps[1]), time_of(snaps[2]));
}

}  // namespace
}  // namespace tav::test
