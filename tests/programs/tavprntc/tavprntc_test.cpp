// The printer control setup: its screen, the printer types, the editing of sequences and
// form size, loading and saving setups, and the cut of the sequences on the way out.
#include <cstdio>
#include <string>
#include <vector>

#include "common/frame/config_file.h"
#include "common/frame/status_line.h"
#include "common/platform/script_console.h"
#include "tests/programs/tavprntc/prntc_fixture.h"
#include "tests/support/suite_run.h"

namespace tav::test {
namespace {

using Bytes = std::vector<int>;

// Drives the printer setup program with key scripts and checks both its screen and the printer
// table in the shared block. Entry 0 of that table holds setup number, printer type, width and
// length; entries 1 to 4 are control sequences and entry 5 the chart symbols. While the program
// runs, an edited sequence fills its whole place, with 255 as end mark and zeros behind it;
// leaving with F9 cuts it at the mark. Expected values therefore depend on whether a script ends
// early or leaves with F9. The saving tests also read the configuration file's bytes and load them
// back.
std::string str(const Bytes& b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

std::string number(int v) {
  // Three digits and the closing null fit exactly, which is enough for a byte's 0 to 255.
  char t[4];
  std::snprintf(t, sizeof t, "%3d", v);
  return t;
}

// The values as the screen shows them: one 3-digit number per byte of the full place.
void add_numbers(std::vector<Item>& items, int row, const Bytes& full) {
  // Fields stand four columns apart: the first byte is at column 36, the tenth at 72.
  for (size_t i = 0; i < full.size(); ++i)
    items.push_back({5, row, 36 + 4 * static_cast<int>(i), number(full[i])});
}

std::vector<Item> labels() {
  std::vector<Item> items = {
      {1, 2, 36, "Tavrenna"},
      {6, 3, 26, "Setup Printer Control Table"},
      {1, 3, 6, "(SETUP #=  )"},
      {1, 5, 6, "Reset/Initialize Printer"},
      {1, 7, 6, "Select FONT (Compressed)"},
      {1, 9, 6, "Carriage-return + line-feed"},
      {1, 11, 6, "Advance to top of Form"},
      {1, 13, 6, "Chart Building Symbols"},
      {6, 16, 6, "Form Size:"},
      {1, 16, 21, "Width="},
      {1, 16, 31, "characters"},
      {1, 16, 44, "Length="},
      {1, 16, 55, "lines"},
      {6, 18, 30, "Selectable Printers"},
  };
  const char* names[] = {"Other",          "Epson FX-100", "IBM Graphics",  "Dataset",
                         "IBM ProPrinter", "HP LaserJet+", "C.ITOH 8510A",  "Epson LQ-500",
                         "Star NX 1000",   "Gemini 15",    "Tandy DMP130A", "NEC P5200",
                         "HP Deskjet 500", "Okidata ML182"};
  // Four printers to a row: N, with i = 13, lands in row 19 + 3 = 22 at column 6 + 18 = 24.
  for (int i = 0; i < 14; ++i)
    items.push_back({1, 19 + i / 4, 6 + 18 * (i % 4), std::string(1, 'A' + i) + ") " + names[i]});
  const std::pair<const char*, const char*> legend[] = {
      {"F1", "Update Table"},   {"F2", "Update Form Size"},
      {"F3", "Select Printer"}, {"F7", "Load"},
      {"F8", "Save"},           {"F9", "Return"}};
  const int cols[] = {3, 18, 37, 54, 61, 68};
  for (int i = 0; i < 6; ++i) {
    items.push_back({1, 23, cols[i], legend[i].first});
    items.push_back({5, 23, cols[i] + 2, legend[i].second});
  }
  // The key to the symbols: each box character stands one column left of the number field it
  // explains, 35 beside 36 and so on.
  const char symbols[] = "\xC4\xB4\xB3\xDA\xC0\xC5";
  for (int i = 0; i < 6; ++i) items.push_back({11, 13, 35 + 4 * i, std::string(1, symbols[i])});
  return items;
}

TEST_F(PrinterTest, DrawsItsScreenWithTheValuesOfTheBlock) {
  EXPECT_EQ(run("F9"), "TAVMENU");
  std::vector<Item> items = labels();
  items.push_back({4, 3, 16, "1"});
  // The block holds just 27 and 64; the screen shows the full place of ten, with end mark and
  // zeros. The other entries have places of six, and the symbols fill theirs, so no mark appears
  // there.
  add_numbers(items, 5, {27, 64, 255, 0, 0, 0, 0, 0, 0, 0});
  add_numbers(items, 7, {15, 255, 0, 0, 0, 0});
  add_numbers(items, 9, {13, 255, 0, 0, 0, 0});
  add_numbers(items, 11, {12, 255, 0, 0, 0, 0});
  add_numbers(items, 13, {45, 43, 33, 43, 43, 43});
  items.push_back({9, 16, 27, "132"});
  items.push_back({9, 16, 51, " 66"});
  // labels() already has this B in slot 1; the later item gives the same cell the highlight of the
  // chosen type.
  items.push_back({6, 19, 24, "B"});  // printer type 2
  expect_screen(seen(1), block, items);
  EXPECT_EQ(tones(), 0);
}

TEST_F(PrinterTest, RefusesOtherKeys) {
  // Seven keys before F9 are refused, ESC among them: on the main screen it does not leave the
  // program.
  EXPECT_EQ(run("\"a\" ENTER F4 F5 F6 F10 ESC F9"), "TAVMENU");
  EXPECT_EQ(tones(), 7);
}

// The byte lists follow the order of table entries 1 to 5 and are written as they stand after F9,
// without end mark or padding.
struct TypeCase {
  const char* name;
  const char* key;
  int width, length;
  Bytes reset, font, line_end, form_advance, symbols;
};

const Bytes kDash = {45, 43, 33, 43, 43, 43};
const Bytes kBox = {196, 180, 179, 218, 192, 197};
// Type A is missing because it brings no values and has its own test. Zeros inside a sequence are
// data, since just 255 ends one. The reset sequence of the HP LaserJet+ fills all ten bytes and
// leaves no room for a mark. Lower-case keys check that case does not matter.
const TypeCase kTypes[] = {
    {"Epson FX-100", "B", 137, 72, {27, 64, 27, 67, 0, 11, 27, 51, 33}, {15}, {13}, {12}, kDash},
    {"IBM Graphics", "c", 132, 72, {27, 67, 0, 11, 27, 51, 33}, {15}, {13}, {12}, kBox},
    {"Dataset", "D", 255, 66, {}, {}, {13, 10}, {}, kDash},
    {"IBM ProPrinter",
     "E",
     137,
     72,
     {27, 67, 0, 11, 27, 51, 33, 27, 54},
     {18, 27, 73, 0, 15},
     {13},
     {12},
     kBox},
    {"HP LaserJet+",
     "F",
     137,
     70,
     {27, 38, 107, 50, 83, 27, 38, 107, 55, 72},
     {27, 38, 108, 55, 67},
     {13},
     {12},
     {246, 43, 124, 43, 43, 43}},
    {"C.ITOH 8510A", "G", 136, 66, {27, 64}, {27, 81}, {13}, {12}, kDash},
    {"Epson LQ-500", "H", 137, 66, {27, 64, 27, 116, 1}, {27, 80, 27, 15}, {13}, {12}, kBox},
    {"Star NX 1000", "I", 160, 66, {27, 67, 66, 27, 53, 0}, {27, 77, 27, 15}, {13}, {12}, kBox},
    {"Gemini 15",
     "J",
     233,
     72,
     {27, 64, 27, 67, 0, 11, 27, 65, 11},
     {15},
     {13},
     {12},
     {241, 249, 245, 240, 246, 250}},
    {"Tandy DMP130A", "K", 137, 72, {27, 52, 66, 27, 64, 22, 27, 58}, {27, 20}, {13}, {12}, kBox},
    {"NEC P5200",
     "L",
     137,
     72,
     {27, 64, 27, 116, 1, 27, 67, 0, 11},
     {27, 15, 28, 51, 55},
     {13},
     {12},
     kBox},
    {"HP Deskjet 500",
     "M",
     137,
     72,
     {27, 69, 27, 40, 115, 20, 104, 11, 86},
     {27, 40, 49, 48, 85},
     {13},
     {12},
     kBox},
    {"Okidata ML182",
     "n",
     137,
     72,
     {27, 70, 66, 27, 37, 57, 20},
     {29},
     {13},
     {12},
     {45, 43, 124, 43, 43, 43}},
};

TEST_F(PrinterTest, EachPrinterTypePutsItsValuesIntoTheTable) {
  for (const TypeCase& c : kTypes) {
    SCOPED_TRACE(c.name);
    // A fresh block puts type B back, so that each case starts with the same highlighted letter.
    block = initialized_block();
    block.printer_setup[0][0] = 7;  // the setup number stays
    EXPECT_EQ(run(std::string("F3 \"") + c.key + "\" F9"), "TAVMENU");
    // AND 95 turns a lower-case letter into upper case: 'c' is 99, 99 & 95 = 67 = 'C', which gives
    // code 3.
    const int code = (c.key[0] & 95) - 'A' + 1;
    const auto& p = block.printer_setup;
    // The width of 255 in the Dataset case must survive the cut on leaving, which applies to the
    // sequences and not to this entry.
    EXPECT_EQ(p[0], str({7, code, c.width, c.length}));
    EXPECT_EQ(p[1], str(c.reset));
    EXPECT_EQ(p[2], str(c.font));
    EXPECT_EQ(p[3], str(c.line_end));
    EXPECT_EQ(p[4], str(c.form_advance));
    EXPECT_EQ(p[5], str(c.symbols));
    // The new letter in slot 6, the old one (B) back in slot 1.
    const Screen& s = seen(3);
    // Inverse of the layout in labels(): code 14 gives row 19 + 13 / 4 = 22 and column 6 + 18 * 1
    // = 24.
    EXPECT_EQ(s.cell(19 + (code - 1) / 4, 6 + 18 * ((code - 1) % 4)).attr,
              slot_attr(slot::kHilite));
    // With type B chosen again, the old and the new letter are the same cell, which must stay
    // highlighted.
    if (code != 2) {
      EXPECT_EQ(s.cell(19, 24).attr, slot_attr(slot::kText));
    }
    EXPECT_EQ(tones(), 0);
  }
}

TEST_F(PrinterTest, TypeOtherKeepsTheTable) {
  block.printer_setup[1] = str({1, 2, 3});
  SharedState before = block;
  EXPECT_EQ(run("F3 \"a\""), "(script ended)");
  // The type code is the one byte allowed to change; the odd sequence set above must come through
  // untouched.
  before.printer_setup[0][1] = 1;
  EXPECT_EQ(block.printer_setup, before.printer_setup);
  EXPECT_EQ(screen().cell(19, 6).attr, slot_attr(slot::kHilite));
}

TEST_F(PrinterTest, SelectingAPrinterRefusesOtherLettersAndEscapeCancels) {
  const SharedState before = block;
  EXPECT_EQ(run("F3 SNAP \"z\" \"1\" F3 ESC"), "(script ended)");
  EXPECT_EQ(seen(2).row_text(25).substr(27, 25), "Select PRINTER type (A-N)");
  // The tones come from z, 1 and the second F3; ESC is silent.
  EXPECT_EQ(tones(), 3);
  EXPECT_EQ(block.printer_setup, before.printer_setup);
  EXPECT_EQ(screen().row_text(25), std::string(80, ' '));
}

TEST_F(PrinterTest, TypedNumbersBecomeBytesAndLeavingCutsAtTheEndMark) {
  // 300 AND 255 is 44; the second field still shows 64, the third 255.
  EXPECT_EQ(run("F1 SNAP \"300\" F1"), "(script ended)");
  EXPECT_EQ(seen(2).row_text(25).substr(10, 58),
            "Enter ASCII values in control sequences, then press F1 key");
  // With no F9 the full place is still in the block, including the old bytes after the changed
  // one.
  EXPECT_EQ(block.printer_setup[1], str({44, 64, 255, 0, 0, 0, 0, 0, 0, 0}));
  // F1 takes the whole table back from the fields, so a sequence nobody typed in also grows to its
  // full place.
  EXPECT_EQ(block.printer_setup[2], str({15, 255, 0, 0, 0, 0}));
  EXPECT_EQ(text(5, 36, 3), " 44");
  EXPECT_EQ(screen().row_text(25), std::string(80, ' '));

  block = initialized_block();
  EXPECT_EQ(run("F1 \"300\" F1 F9"), "TAVMENU");
  // The same edit, now left with F9: the cut drops 255 and what follows it.
  EXPECT_EQ(block.printer_setup[1], str({44, 64}));
  EXPECT_EQ(block.printer_setup[2], str({15}));
  EXPECT_EQ(block.printer_setup[5], str(kDash));
}

TEST_F(PrinterTest, BlankOrTextInAFieldCountsAsZero) {
  // Three characters fill a field and move on to the next, so the blanks go to the first field and
  // the letters to the second.
  EXPECT_EQ(run("F1 \"   \" \"abc\" F1"), "(script ended)");
  EXPECT_EQ(block.printer_setup[1].substr(0, 3), str({0, 0, 255}));
}

TEST_F(PrinterTest, EscapeTakesNothingFromTheFields) {
  const SharedState before = block;
  EXPECT_EQ(run("F1 \"300\" ESC"), "(script ended)");
  EXPECT_EQ(block.printer_setup, before.printer_setup);
  // The screen must go back to the block's value too, or it would show a number that is not in
  // force.
  EXPECT_EQ(text(5, 36, 3), " 27");
}

TEST_F(PrinterTest, TheSymbolKeyIsPassedOverWhileEditing) {
  // End goes to the last symbol's field; Shift+Tab to the one before it, not to the key.
  EXPECT_EQ(run("F1 END BTAB \"009\" F1"), "(script ended)");
  // Shift+Tab from the sixth symbol reaches the fifth, index 4. Had it stopped on the key
  // character between them, the 9 would have overwritten that.
  EXPECT_EQ(block.printer_setup[5], str({45, 43, 33, 43, 9, 43}));
  EXPECT_EQ(screen().cell(13, 55).ch, 0xC5);
  EXPECT_EQ(screen().cell(13, 55).attr, slot_attr(slot::kFrame));
}

TEST_F(PrinterTest, FormSizeTakesBothNumbers) {
  // The full width field passes the cursor on to the length, where 300 becomes 44 as in the
  // sequences.
  EXPECT_EQ(run("F2 SNAP \"080\" \"300\" F1"), "(script ended)");
  EXPECT_EQ(seen(2).row_text(25).substr(15, 47), "Update Form width and length, then press F1 key");
  EXPECT_EQ(block.printer_setup[0], str({1, 2, 80, 44}));
  EXPECT_EQ(text(16, 27, 3), " 80");
  EXPECT_EQ(text(16, 51, 3), " 44");

  block = initialized_block();
  EXPECT_EQ(run("F2 \"080\" ESC"), "(script ended)");
  // The width was completely typed, yet ESC drops it: neither number is taken before F1.
  EXPECT_EQ(block.printer_setup[0], str({1, 2, 132, 66}));
  EXPECT_EQ(text(16, 27, 3), "132");
}

TEST_F(PrinterTest, FullResetSequenceIsSavedWithoutEndMarkAndLoadsBackWhole) {
  make_config();
  EXPECT_EQ(run("F1 \"  1  2  3  4  5  6  7  8  9 10\" F1 F8 SNAP \"4\""), "(script ended)");
  EXPECT_EQ(text(3, 16, 1), "4");
  EXPECT_EQ(block.printer_setup[0][0], 4);
  const std::string file = dir.read("TAVREN.DAT");
  // make_config() leaves an empty file, so saving setup 4 extends it to the end of the sixth
  // 80-byte record, which starts at byte 400.
  ASSERT_EQ(file.size(), 6u * 80);
  const std::string record = file.substr(5 * 80);
  // The record holds type, width and length but no setup number, which follows from the record's
  // position.
  EXPECT_EQ(record.substr(0, 9), "PRINT " + str({2, 132, 66}));
  EXPECT_EQ(record.substr(11, 10), str({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // In the file a short sequence is padded with blanks after its end mark, not with zeros as in
  // the block.
  EXPECT_EQ(record.substr(22, 6), str({15, 255}) + "    ");
  EXPECT_EQ(record.substr(43, 6), str(kDash));
  EXPECT_EQ(tones(), 0);

  // A second run loads it back; so does a report program that selects setup 4.
  block = initialized_block();
  EXPECT_EQ(run("F7 \"4\" F9"), "TAVMENU");
  EXPECT_EQ(block.printer_setup[0], str({4, 2, 132, 66}));
  EXPECT_EQ(block.printer_setup[1], str({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(block.printer_setup[2], str({15}));

  SharedState report = initialized_block();
  // An empty script would end the run at the first key asked for, so the load has to succeed
  // without a prompt.
  ScriptConsole quiet("");
  Context ctx{report, quiet, host};
  EXPECT_TRUE(load_printer_setup(ctx, 4));
  EXPECT_EQ(report.printer_setup[1], str({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(PrinterTest, ASavedSetupIsWhatTheNextStartOfTheSuiteUsesForSetupOne) {
  make_config();
  EXPECT_EQ(run("F3 \"D\" F8 \"1\" F9"), "TAVMENU");
  // A separate run with its own block: what it holds for setup 1 can come just from the saved
  // file.
  const SuiteResult next = run_suite_with({.program = "TAVINIT", .only = {"TAVINIT"}});
  const auto& p = next.block.printer_setup;
  EXPECT_EQ(p[0], str({1, 4, 255, 66}));
  // Dataset has no reset sequence; it must come back empty, without a stray end mark or padding.
  EXPECT_EQ(p[1], "");
  EXPECT_EQ(p[3], str({13, 10}));
}

TEST_F(PrinterTest, SetupNumberZeroOrALetterSavesNothingAndSaysNothing) {
  make_config();
  EXPECT_EQ(run("F8 \"0\" F8 \"x\" F8 ESC F7 \"0\""), "(script ended)");
  EXPECT_EQ(dir.read("TAVREN.DAT"), "");
  EXPECT_EQ(tones(), 0);
  EXPECT_EQ(seen(2).row_text(25),
            std::string(27, ' ') + "Enter SETUP number (1-9)" + std::string(29, ' '));
  // The script is four pairs of a command and an answer, so odd readings from the third on see the
  // screen after an answer.
  for (size_t n = 3; n <= console->seen.size(); n += 2)
    EXPECT_EQ(seen(n).row_text(25), std::string(80, ' ')) << "key " << n;
  EXPECT_EQ(screen().row_text(25), std::string(80, ' '));
}

TEST_F(PrinterTest, LoadingASetupNeverSavedSaysSoAndKeepsTheTable) {
  make_config();
  const SharedState before = block;
  EXPECT_EQ(run("F7 \"3\" ENTER"), "(script ended)");
  // The message is up while the third key is awaited; ENTER then clears it.
  EXPECT_EQ(seen(3).row_text(25), std::string(17, ' ') +
                                      "Table for SETUP 3  has not been initialized..." +
                                      std::string(17, ' '));
  EXPECT_EQ(block.printer_setup, before.printer_setup);
  EXPECT_EQ(screen().row_text(25), std::string(80, ' '));
}

TEST_F(PrinterTest, MissingConfigurationFileAsksForTheDiskette) {
  EXPECT_EQ(run("F8 ESC F7 ESC"), "(script ended)");
  EXPECT_EQ(seen(2).row_text(25), std::string(13, ' ') +
                                      "Place diskette with TAVREN.DAT in default drive..." +
                                      std::string(17, ' '));
  // Asking for the diskette must not create the file as a side effect.
  EXPECT_FALSE(dir.exists("TAVREN.DAT"));
  EXPECT_EQ(tones(), 0);
}

TEST_F(PrinterTest, FailedWriteSaysSoAndKeepsTheSetupNumber) {
  make_config();
  host.protected_name = "TAVREN.DAT";
  EXPECT_EQ(run("F8 \"5\" ENTER"), "(script ended)");
  EXPECT_EQ(seen(3).row_text(25),
            std::string(22, ' ') + "Error writing to TAVREN.DAT..." + std::string(28, ' '));
  EXPECT_EQ(dir.read("TAVREN.DAT"), "");
  // The new number is taken over after a successful write, so block and screen still say 1 here,
  // not 5.
  EXPECT_EQ(block.printer_setup[0][0], 1);
  EXPECT_EQ(text(3, 16, 1), "1");
  EXPECT_EQ(screen().row_text(25), std::string(80, ' '));
}

TEST_F(PrinterTest, FailedReadSaysSoAndKeepsTheTable) {
  make_config();
  host.failing_read = 2;  // the presence check works, the read does not
  const SharedState before = block;
  EXPECT_EQ(run("F7 \"2\" ENTER"), "(script ended)");
  EXPECT_EQ(seen(3).row_text(25),
            std::string(22, ' ') + "Error reading from TAVREN.DAT..." + std::string(26, ' '));
  EXPECT_EQ(block.printer_setup, before.printer_setup);
}

TEST_F(PrinterTest, TheMenuPassesControlHereAndTakesItBack) {
  const SuiteResult r = run_suite_with(
      {.program = "TAVMENU", .keys = "F3 \"C\" SNAP F9 SNAP", .block = initialized_block()});
  // Snapshots count from 1: the first is taken in this program, the second after F9 has led back
  // to the menu.
  EXPECT_EQ(r.text_at(1, 3, 26, 27), "Setup Printer Control Table");
  EXPECT_EQ(r.text_at(2, 4, 35, 9), "MAIN MENU");
  EXPECT_EQ(r.tones, 0);
}

TEST_F(PrinterTest, WithAnEmptyBlockItStartsTheInitializationInstead) {
  block = SharedState{};
  // An initialized block would give TAVMENU for this key.
  EXPECT_EQ(run("F9"), "TAVINIT");
  EXPECT_TRUE(console->seen.empty());                                   // no key read
  EXPECT_EQ(screen().row_text(3).substr(1, 77), std::string(77, ' '));  // nothing drawn
}

}  // namespace
}  // namespace tav::test
