// The screen attribute setup: its screen, the editing of the slots' colours, the load keys,
// the tone adjustment, the checks on the way out, Temporary and Permanent, and the frame.
#include <array>
#include <string>
#include <vector>

#include "common/frame/config_file.h"
#include "tests/programs/tavscrna/scrna_fixture.h"
#include "tests/support/suite_run.h"

namespace tav::test {
namespace {

using Attributes = std::array<uint8_t, kSlotCount>;
// The index is the slot number, the value its display attribute: foreground + 16 * background,
// plus 128 for blink. Slot 5 with 96 is foreground 0 on background 6. The tests take these as the
// colours of an unedited block, so they must agree with what initialized_block() holds.
constexpr Attributes kColour = {0, 7, 3, 2, 6, 96, 14, 11, 10, 13, 12, 14};

Attributes attributes_of(const SharedState& b) {
  Attributes a{};
  for (int k = 0; k < kSlotCount; ++k) a[k] = slot_attribute(b, k);
  return a;
}

// Builds the 80-byte record as the setup stores it: 6 bytes of name, 12 two-byte numbers with the
// low byte first (up to offset 30), blanks to offset 39, then the tone exponent at 39, the
// duration at 40 and blanks to the end.
std::string screen_record(const Attributes& a, int exponent, int duration) {
  std::string r = "SCREEN";
  for (uint8_t v : a) {
    r.push_back(static_cast<char>(v));
    r.push_back('\0');
  }
  r.resize(39, ' ');
  r.push_back(static_cast<char>(exponent));
  r.push_back(static_cast<char>(duration));
  r.resize(80, ' ');
  return r;
}

// Expected text of a whole screen row: the text from the given column, counted from 1, and blanks
// elsewhere. Comparing with it also proves that nothing of the former row is left over. The text
// must fit the row, or replace() makes it longer than 80.
std::string line(int column, const std::string& text) {
  std::string row(80, ' ');
  row.replace(column - 1, text.size(), text);
  return row;
}

TEST_F(ScreenTest, DrawsItsScreenWithSamplesSwatchesAndMarkers) {
  // run() returns the name of the program that follows, or "(script ended)" when the keys run out
  // while the setup still waits for one.
  EXPECT_EQ(run(""), "(script ended)");
  const char* names[] = {"Non-display (e.g. for passwords)",
                         "Standard Text (Labels)",
                         "Alphanumeric Data",
                         "Upper-case Data",
                         "Numeric Data",
                         "Reverse-video text",
                         "Hilited Text (Labels)",
                         "Updatable Alphanumeric Data",
                         "Updatable Alphanumeric Data (Upper-case translate)",
                         "Updatable Numeric Data",
                         "Lowlite Border",
                         "Hilited Border"};
  std::vector<Item> items = {
      {6, 2, 29, "Setup Attribute Table"},
      {6, 17, 5, "Foreground"},
      {1, 17, 15, " Colors: 0 1 2 3 4 5 6 7 8 9 A B C D E F"},
      {1, 20, 5, "Background Colors: 0 1 2 3 4 5 6 7"},
      {1, 23, 5, "Blink: Y "},
      {6, 23, 14, "N"},
      {6, 4, 50, "Error TONE"},
      {1, 5, 52, "Frequency:"},
      {9, 5, 62, "   63"},
      {1, 6, 52, "Duration :"},
      {9, 6, 62, "2"},
      {1, 6, 64, "(1/20ths SEC)"},
      {6, 19, 24, "\x18"},  // slot 0: foreground 0
      {6, 22, 24, "\x18"},  // and background 0
      {6, 4, 4, "\x1A"},    // slot 0 is current
  };
  std::vector<RawCell> raw;
  // Slot k has row k + 4, so slot 11 ends the table on row 15; the X in column 5 has the very
  // attribute the slot holds.
  for (int k = 0; k < kSlotCount; ++k) {
    items.push_back({1, k + 4, 7, names[k]});
    raw.push_back({k + 4, 5, 'X', kColour[k]});
  }
  // Colour c has column 24 + 2 * c. Character 219 fills its cell with the foreground, while the
  // background row needs a blank and the colour times 16.
  for (int c = 0; c < 16; ++c) raw.push_back({18, 24 + 2 * c, 219, static_cast<uint8_t>(c)});
  for (int c = 0; c < 8; ++c) raw.push_back({21, 24 + 2 * c, ' ', static_cast<uint8_t>(16 * c)});
  expect_screen(screen(), block, items, raw);

  // The key legend: names in slot 1, texts in slot 5.
  const Screen& s = screen();
  EXPECT_EQ(s.row_text(25),
            "  F1FGND/BGND ColorF3BLINKF5LOAD MonoF6LOAD ColorF7LOAD SavedF8TONEF9SAVE/END   ");
  EXPECT_EQ(s.cell(25, 3).attr, slot_attr(slot::kText));
  EXPECT_EQ(s.cell(25, 5).attr, slot_attr(slot::kReverse));
  EXPECT_EQ(s.cell(25, 70).attr, slot_attr(slot::kReverse));
}

TEST_F(ScreenTest, ArrowsChangeTheCurrentSlotAndItsSampleAtOnce) {
  // Slot 2 (attribute 3): foreground up by two, then background mode and one up.
  EXPECT_EQ(run("DOWN DOWN RIGHT KEY:28 F1 RIGHT F3"), "(script ended)");
  // 3 goes to 4 and 5 by RIGHT and KEY:28; F1 turns the arrows to the background, where RIGHT
  // makes 0 into 1; F3 adds the blink bit: 149.
  const uint8_t expected = 5 + 16 * 1 + 128;
  EXPECT_EQ(screen().cell(6, 5).attr, expected);
  EXPECT_EQ(screen().cell(6, 4).ch, 26);
  EXPECT_EQ(screen().cell(4, 4).ch, ' ');
  EXPECT_EQ(screen().cell(19, 24 + 2 * 5).ch, 24);
  EXPECT_EQ(screen().cell(22, 24 + 2 * 1).ch, 24);
  EXPECT_EQ(screen().cell(20, 5).attr, slot_attr(slot::kHilite));  // background mode
  EXPECT_EQ(screen().cell(17, 5).attr, slot_attr(slot::kText));
  EXPECT_EQ(screen().cell(23, 12).attr, slot_attr(slot::kHilite) | 0x80);
  EXPECT_EQ(screen().cell(23, 14).attr, slot_attr(slot::kText));
  // Nothing reaches the block before F9.
  EXPECT_EQ(attributes_of(block), kColour);
  EXPECT_EQ(tones(), 0);
}

TEST_F(ScreenTest, ColoursWrapAndSlotsWrap) {
  // Up from slot 0 is slot 11 (attribute 14); Left from foreground 14 twice... then Right
  // past 15 wraps to 0; background Left from 0 wraps to 7. Down from 11 is slot 0.
  EXPECT_EQ(run("UP KEY:29 RIGHT RIGHT RIGHT F1 LEFT KEY:31 KEY:30"), "(script ended)");
  // Foreground 14 becomes 13 by KEY:29, then 14, 15 and 0; LEFT in background mode makes 0 into 7,
  // giving 112. KEY:31 steps from slot 11 to slot 0 and KEY:30 back, so the marker ends on row 15.
  EXPECT_EQ(screen().cell(15, 5).attr, 0 + 16 * 7);
  EXPECT_EQ(screen().cell(15, 4).ch, 26);
}

TEST_F(ScreenTest, EscapeDropsTheChangesOfTheCurrentSlot) {
  EXPECT_EQ(run("DOWN DOWN RIGHT F3 ESC DOWN RIGHT UP ESC"), "(script ended)");
  // ESC takes back both RIGHT and F3, as the slot was not left in between. The second ESC finds
  // slot 2 just entered and has nothing to undo.
  EXPECT_EQ(screen().cell(6, 5).attr, kColour[2]);
  // Slot 3's change was stored when Up left it.
  EXPECT_EQ(screen().cell(7, 5).attr, kColour[3] + 1);
}

TEST_F(ScreenTest, OtherKeysSoundTheTone) {
  EXPECT_EQ(run("\"a\" ENTER TAB F2 F4 F10 HOME"), "(script ended)");
  EXPECT_EQ(tones(), 7);
}

struct SetCase {
  const char* name;
  const char* key;
  Attributes set;
};
// The colour set differs from kColour in slots 4, 5 and 10, so F6 cannot pass by leaving the block
// as it was.
const SetCase kSets[] = {
    {"mono", "F5", {0, 7, 14, 10, 12, 112, 11, 105, 57, 73, 4, 14}},
    {"colour", "F6", {0, 7, 3, 2, 5, 48, 14, 11, 10, 13, 4, 14}},
    {"alt", "ALT-F6", {0, 113, 123, 122, 127, 18, 126, 123, 122, 127, 116, 122}},
};

TEST_F(ScreenTest, LoadKeysPutTheirSetIntoEverySlotAndF9TakesItIntoTheBlock) {
  for (const SetCase& c : kSets) {
    SCOPED_TRACE(c.name);
    block = initialized_block();
    EXPECT_EQ(run(std::string("DOWN DOWN ") + c.key + " F9 \"1\""), "TAVMENU");
    EXPECT_EQ(attributes_of(block), c.set);
    // seen(n) is the screen as it stood when the n-th key of this run was read, counted from 1.
    // Key 4 is F9, so this is the result of the load key before anything is stored.
    for (int k = 0; k < kSlotCount; ++k) EXPECT_EQ(seen(4).cell(k + 4, 5).attr, c.set[k]);
    EXPECT_EQ(seen(4).cell(4, 4).ch, 26);  // slot 0 current again
  }
}

TEST_F(ScreenTest, LoadSavedTakesTheScreenRecordOrOnlySoundsTheTone) {
  Attributes saved = kColour;
  // Foreground 14 on background 1, a value kColour does not have. Exponent 7 in the record would
  // mean 127 Hz if F7 took the tone too.
  saved[2] = 0x1E;
  make_config(std::string(80, ' ') + screen_record(saved, 7, 3));
  EXPECT_EQ(run("F7 F9 \"1\""), "TAVMENU");
  EXPECT_EQ(attributes_of(block), saved);
  EXPECT_EQ(block.tone_frequency, 63);  // F7 takes the colours only
  EXPECT_EQ(tones(), 0);

  block = initialized_block();
  // Two blank records: the file can be read but holds no SCREEN record. No message has to be
  // answered, as F9 works as the very next key.
  make_config(std::string(160, ' '));
  EXPECT_EQ(run("F7 F9 \"1\""), "TAVMENU");
  EXPECT_EQ(attributes_of(block), kColour);
  EXPECT_EQ(tones(), 1);
}

TEST_F(ScreenTest, LoadSavedWithoutTheFileAsksForTheDiskette) {
  EXPECT_EQ(run("F7 ESC"), "(script ended)");
  EXPECT_EQ(seen(2).row_text(25), line(14, "Place diskette with TAVREN.DAT in default drive..."));
  EXPECT_EQ(tones(), 0);
}

TEST_F(ScreenTest, LoadSavedReadErrorSaysSo) {
  make_config(std::string(160, ' '));
  host.failing_read = 2;
  EXPECT_EQ(run("F7 ENTER"), "(script ended)");
  EXPECT_EQ(seen(2).row_text(25), line(23, "Error reading from TAVREN.DAT..."));
  EXPECT_EQ(tones(), 1);
}

TEST_F(ScreenTest, ToneAdjustmentWrapsAndChangesTheBlockAtOnce) {
  block.tone_frequency = 32767;
  block.tone_duration = 5;
  EXPECT_EQ(run("F8 SNAP F2 F4 \"x\" ESC"), "(script ended)");
  EXPECT_EQ(seen(2).row_text(25),
            "                    F1LowerF2HigherF3ShorterF4LongerF9END                       ");
  EXPECT_EQ(seen(2).cell(25, 23).attr, slot_attr(slot::kReverse));
  // 32767 is exponent 15, the highest; F2 wraps to 5, the lowest, which gives 37 Hz and not 2^5 -
  // 1 = 31. The duration wraps from 5 to 1. No F9 was pressed: unlike the colours, the tone goes
  // straight into the block.
  EXPECT_EQ(block.tone_frequency, 37);
  EXPECT_EQ(block.tone_duration, 1);
  EXPECT_EQ(text(5, 62, 5), "   37");
  EXPECT_EQ(text(6, 62, 1), "1");
  EXPECT_EQ(tones(), 1);  // the "x"
  // Back to the key legend after the adjustment.
  EXPECT_EQ(text(25, 3, 2), "F1");

  block = initialized_block();  // 63 Hz: exponent 6
  EXPECT_EQ(run("F8 F1 F1 F1 F3 F3 F3 ENTER"), "(script ended)");
  EXPECT_EQ(block.tone_frequency, 16383);  // 6 -> 5 -> 15 -> 14
  EXPECT_EQ(block.tone_duration, 4);       // 2 -> 1 -> 5 -> 4
}

TEST_F(ScreenTest, SlotNineLikeSlotOneIsMarkedAndRefused) {
  // Slot 9 (13) down to foreground 7: the attribute of slot 1.
  EXPECT_EQ(run("DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN "
                "LEFT LEFT LEFT LEFT LEFT LEFT F9 ENTER"),
            "(script ended)");
  // Nine DOWN, six LEFT and F9 make 16 keys, so the 17th, ENTER, answers the message. Slots 1 and
  // 9 are on rows 5 and 13; the loop below has the other ten rows, slot 0's among them, since the
  // arrow is off while the message stands.
  const Screen& at_message = seen(17);
  EXPECT_EQ(at_message.row_text(25), line(21, "Marked attributes must be different..."));
  EXPECT_EQ(at_message.cell(5, 4).ch, '>');
  EXPECT_EQ(at_message.cell(13, 4).ch, '>');
  for (int row : {4, 6, 7, 8, 9, 10, 11, 12, 14, 15}) EXPECT_EQ(at_message.cell(row, 4).ch, ' ');
  // Editing goes on from slot 0; the marks stay; the block has its old colours.
  EXPECT_EQ(screen().cell(4, 4).ch, 26);
  EXPECT_EQ(screen().cell(5, 4).ch, '>');
  EXPECT_EQ(screen().cell(13, 4).ch, '>');
  EXPECT_EQ(screen().cell(13, 5).attr, 7);  // the working attribute is kept
  EXPECT_EQ(attributes_of(block), kColour);
}

TEST_F(ScreenTest, SlotsSevenAndEightAlikeGiveTheUpperCaseWarning) {
  // Slot 8 (10) up to 11, the attribute of slot 7.
  const std::string to_slot_8 = "DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN RIGHT ";
  EXPECT_EQ(run(to_slot_8 + "F9 ESC"), "(script ended)");
  EXPECT_EQ(seen(11).row_text(25), line(15, "Warning..all text entered will be in UPPER Case..."));
  EXPECT_EQ(seen(11).cell(11, 4).ch, '>');
  EXPECT_EQ(seen(11).cell(12, 4).ch, '>');
  EXPECT_EQ(attributes_of(block), kColour);  // Escape: back to editing

  // This run starts from the block again. Had ESC stored slot 8 as 11, RIGHT would now make it 12
  // and the warning would not come.
  EXPECT_EQ(run(to_slot_8 + "F9 ENTER \"1\""), "TAVMENU");
  EXPECT_EQ(seen(12).row_text(25), line(25, "1) Temporary  or  2) Permanent"));
  EXPECT_EQ(slot_attribute(block, 8), 11);
}

TEST_F(ScreenTest, TemporaryKeepsTheColoursForTheRunWithoutWritingTheFile) {
  make_config();
  EXPECT_EQ(run("DOWN DOWN RIGHT F9 \"1\""), "TAVMENU");
  EXPECT_EQ(slot_attribute(block, 2), 4);
  EXPECT_EQ(dir.read("TAVREN.DAT"), "");
  // Slots 1 and 11 unchanged: the frame stays for the menu, line 25 is cleared.
  EXPECT_EQ(screen().cell(1, 1).ch, 0xC9);
  EXPECT_EQ(screen().row_text(25), std::string(80, ' '));
  // Running the initialization stands for the next start of the suite: with no SCREEN record in
  // the file, slot 2 is back at 3.
  const SuiteResult next = run_suite_with({.program = "TAVINIT", .only = {"TAVINIT"}});
  EXPECT_EQ(attributes_of(next.block), kColour);
}

TEST_F(ScreenTest, EscapeAtTheQuestionGoesBackToEditing) {
  EXPECT_EQ(run("F9 ESC F9 \"1\""), "TAVMENU");
  EXPECT_EQ(seen(3).cell(4, 4).ch, 26);
}

TEST_F(ScreenTest, ChangingTheFrameSlotClearsTheScreen) {
  // Slot 11, the frame's attribute, goes from 14 to 15. The frame on the screen still has 14, so
  // it is not left for the menu as in the Temporary test.
  EXPECT_EQ(run("UP RIGHT F9 \"1\""), "TAVMENU");
  EXPECT_EQ(slot_attribute(block, 11), 15);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen().row_text(row), std::string(80, ' '));
}

TEST_F(ScreenTest, PermanentWritesTheScreenRecordForTheNextStart) {
  make_config();
  block.tone_duration = 3;
  EXPECT_EQ(run("DOWN DOWN RIGHT F8 F2 F2 ESC F9 \"2\""), "TAVMENU");
  const std::string file = dir.read("TAVREN.DAT");
  // ASSERT, because substr(80) throws on a file shorter than that. The record is the second of the
  // file, so writing it into an empty file gives 80 bytes before it as well.
  ASSERT_EQ(file.size(), 160u);
  Attributes expected = kColour;
  expected[2] = 4;
  // Two F2 take exponent 6 over 7 to 8, which the next start turns into 2^8 - 1 = 255 Hz.
  EXPECT_EQ(file.substr(80), screen_record(expected, 8, 3));
  const SuiteResult next = run_suite_with({.program = "TAVINIT", .only = {"TAVINIT"}});
  EXPECT_EQ(attributes_of(next.block), expected);
  EXPECT_EQ(next.block.tone_frequency, 255);
  EXPECT_EQ(next.block.tone_duration, 3);
}

TEST_F(ScreenTest, TheLowestToneTakesExponentSix) {
  // 37 Hz: the smallest h with 2^h - 1 at least 37 is 6, so saving untouched stores 6 and the
  // next start sounds 63 Hz.
  make_config();
  block.tone_frequency = 37;
  EXPECT_EQ(run("F9 \"2\""), "TAVMENU");
  EXPECT_EQ(static_cast<uint8_t>(dir.read("TAVREN.DAT")[80 + 39]), 6);
  const SuiteResult next = run_suite_with({.program = "TAVINIT", .only = {"TAVINIT"}});
  EXPECT_EQ(next.block.tone_frequency, 63);
}

TEST_F(ScreenTest, FailedWriteSaysSoAndAsksAgain) {
  make_config();
  host.protected_name = "TAVREN.DAT";
  // ENTER clears the error and brings back the question, so a user whose file cannot be written
  // can still leave with Temporary.
  EXPECT_EQ(run("F9 \"2\" ENTER \"1\""), "TAVMENU");
  EXPECT_EQ(seen(3).row_text(25), line(10, "Error writing to TAVREN.DAT..."));
  EXPECT_EQ(seen(4).row_text(25), line(25, "1) Temporary  or  2) Permanent"));
  EXPECT_EQ(tones(), 1);
  EXPECT_EQ(dir.read("TAVREN.DAT"), "");
}

TEST_F(ScreenTest, PermanentWithoutTheFileAsksForTheDisketteAndEscapeAsksAgain) {
  EXPECT_EQ(run("F9 \"2\" ESC \"1\""), "TAVMENU");
  EXPECT_EQ(seen(3).row_text(25), line(14, "Place diskette with TAVREN.DAT in default drive..."));
  EXPECT_EQ(seen(4).row_text(25), line(25, "1) Temporary  or  2) Permanent"));
  EXPECT_FALSE(dir.exists("TAVREN.DAT"));
}

TEST_F(ScreenTest, NewColoursHoldInTheProgramsStartedAfterwards) {
  // Menu, setup and menu again in one run: slot 2 goes from 3 to 4 in the setup, and the block
  // handed on still has it when the menu is back.
  const SuiteResult r = run_suite_with({.program = "TAVMENU",
                                        .keys = "F3 \"B\" DOWN DOWN RIGHT F9 \"1\" SNAP",
                                        .block = initialized_block()});
  EXPECT_EQ(slot_attribute(r.block, 2), 4);
  EXPECT_EQ(r.text_at(1, 4, 35, 9), "MAIN MENU");
}

TEST_F(ScreenTest, WithAnEmptyBlockItStartsTheInitializationInstead) {
  // A default block has not been through the initialization, so the setup hands over to TAVINIT
  // before it reads the F9.
  block = SharedState{};
  EXPECT_EQ(run("F9"), "TAVINIT");
  EXPECT_TRUE(console->seen.empty());                                   // no key read
  EXPECT_EQ(screen().row_text(3).substr(1, 77), std::string(77, ' '));  // nothing drawn
}

}  // namespace
}  // namespace tav::test
