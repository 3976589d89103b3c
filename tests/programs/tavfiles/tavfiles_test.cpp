// The default file-name setup: its screen, the change, load and save of the file names, the
// derived entries, the configuration file's FILES record and the way back to the menu.
#include <string>
#include <vector>

#include "common/frame/config_file.h"
#include "tests/programs/tavfiles/files_fixture.h"
#include "tests/support/suite_run.h"

namespace tav::test {
namespace {

// Builds the expected screen from the block passed in, so one table serves both for a fresh start
// and after editing. The name entries 2 to 6 stand on rows 6 to 10, and entry 0, the printer,
// comes last on row 11. The derived entries, such as the index name, have no row here.
std::vector<Item> main_screen(const SharedState& b) {
  const auto& f = b.file_names;
  return {
      {1, 3, 36, "Tavrenna"},
      {6, 4, 28, "Default FILE NAME Table"},
      {8, 6, 12, f[2]},
      {1, 6, 30, "Family NAME Dataset"},
      {8, 7, 12, f[3]},
      {1, 7, 30, "Family ADDRESS Dataset"},
      {8, 8, 12, f[4]},
      {1, 8, 30, "Family MISCELLANEOUS INFORMATION Dataset"},
      {8, 9, 12, f[5]},
      {1, 9, 30, "ANCESTOR Workfile"},
      {8, 10, 12, f[6]},
      {1, 10, 30, "DESCENDANT Workfile"},
      {8, 11, 21, f[0]},
      {1, 11, 30, "PRINTER Destination"},
      {6, 13, 32, "Program Options"},
      {1, 15, 10, "F1  CHANGE File Name Table"},
      {1, 16, 10, "F2  LOAD File Name Table"},
      {1, 15, 45, "F3  SAVE File Name Table"},
      {1, 16, 45, "F9  Return to MAIN MENU"},
  };
}

// The names are joined without separators, so each must already have its full width: 5 for
// "FILES", five names of 14 and a printer of 5 make exactly 80. A name passed without its trailing
// blanks would shift all those after it.
std::string files_record(const std::vector<std::string>& names) {
  std::string r = "FILES";
  for (const std::string& n : names) r += n;
  r.resize(80, ' ');
  return r;
}

TEST_F(FilesTest, DrawsItsScreenInsideTheFrameAndReturnsToTheMenuWithF9) {
  EXPECT_EQ(run("F9"), "TAVMENU");
  // Before F9: the screen cell for cell, line 25 blank.
  expect_screen(seen(1), block, main_screen(block));
  EXPECT_EQ(seen(1).row_text(25), std::string(80, ' '));
  // Leaving marks F9 and keeps the frame for the menu.
  EXPECT_EQ(screen().cell(16, 45).attr, slot_attr(slot::kHilite));
  EXPECT_EQ(screen().cell(1, 1).ch, 0xC9);
  EXPECT_EQ(tones(), 0);
}

// Five keys come before F9 and each costs one tone. None of them leaves the screen, or F9 would
// not be reached.
TEST_F(FilesTest, RefusesOrdinaryKeysAndOtherFunctionKeys) {
  EXPECT_EQ(run("\"x\" ENTER F4 F10 DOWN F9"), "TAVMENU");
  EXPECT_EQ(tones(), 5);
}

TEST_F(FilesTest, ChangedNameFileGivesTheIndexNameOnF1) {
  // "(script ended)" means that the keys ran out while the program was still waiting on its own
  // screen, so screen() shows the state after the second F1. CTRL-END clears what the nine typed
  // characters leave of the old name; the stored name is again padded to 14.
  EXPECT_EQ(run("F1 \"a:kin.nam\" CTRL-END F1"), "(script ended)");
  // While editing: F1 marked, the prompt on line 25.
  EXPECT_EQ(seen(2).cell(15, 10).attr, slot_attr(slot::kHilite));
  EXPECT_EQ(seen(2).row_text(25),
            std::string(22, ' ') + "Change DATASET Names, then Press F1" + std::string(23, ' '));
  const auto& f = block.file_names;
  EXPECT_EQ(f[fn::kNameFile], "A:KIN.NAM     ");
  EXPECT_EQ(f[fn::kNameIndex], "A:KIN.NDX     ");
  EXPECT_EQ(text(6, 12, 14), "A:KIN.NAM     ");
  EXPECT_EQ(screen().cell(15, 10).attr, slot_attr(slot::kText));
  EXPECT_EQ(screen().row_text(25), std::string(80, ' '));
}

TEST_F(FilesTest, ChangedAncestorDriveMovesTheWorkFilesButNotEntry15) {
  // Three TABs lead from the name file to the fourth field, the ancestor work file. The typed name
  // fills all 14 columns, so no CTRL-END is needed.
  EXPECT_EQ(run("F1 TAB TAB TAB \"b:ancestor.wrk\" F1"), "(script ended)");
  const auto& f = block.file_names;
  EXPECT_EQ(f[fn::kAncestorWork], "B:ANCESTOR.WRK");
  EXPECT_EQ(f[fn::kReferenceFile], "B:REPINDEX.REF");
  EXPECT_EQ(f[fn::kSelectionSet], "B:SELECT  .WRK");
  EXPECT_EQ(f[fn::kTransferFile], "B:TRANSFER.GED");
  EXPECT_EQ(f[fn::kMailMerge], "B:MAILMERG.DAT");
  EXPECT_EQ(f[fn::kRelativeWork], "B:RELATIVE.WRK");
  EXPECT_EQ(f[fn::kReportFile], "B:REPORT  .FIL");
  // The current work file follows the drive too, and here it holds the same name as the relative
  // work file.
  EXPECT_EQ(f[fn::kCurrentWork], "B:RELATIVE.WRK");
  EXPECT_EQ(f[fn::kTinyTafl], initialized_block().file_names[fn::kTinyTafl]);
}

// With no drive in the ancestor name, the derived names lose the two-character prefix altogether
// and are 12 characters long, without padding. CTRL-END matters here: "ancestor.wrk" is two short
// of the field, and the end of the old name would otherwise remain.
TEST_F(FilesTest, AncestorWithoutDriveTakesTheDriveOffTheWorkFiles) {
  EXPECT_EQ(run("F1 TAB TAB TAB \"ancestor.wrk\" CTRL-END F1"), "(script ended)");
  EXPECT_EQ(block.file_names[fn::kReferenceFile], "REPINDEX.REF");
  EXPECT_EQ(block.file_names[fn::kCurrentWork], "RELATIVE.WRK");
}

TEST_F(FilesTest, PrinterDeviceIsTurnedIntoCapitals) {
  // END jumps to the last field, the printer, which is entry 0 of the table although it is shown
  // last.
  EXPECT_EQ(run("F1 END \"lpt2:\" F1"), "(script ended)");
  EXPECT_EQ(block.file_names[fn::kPrinterDevice], "LPT2:");
}

// Typed text reaches the block only with F1. Comparing the whole table also proves that no derived
// entry was touched, and the full screen check proves that the old names were drawn again over
// "zzz" and "yyy".
TEST_F(FilesTest, EscapeLeavesEveryEntryAndShowsTheOldNames) {
  const SharedState before = block;
  EXPECT_EQ(run("F1 \"zzz\" TAB \"yyy\" ESC"), "(script ended)");
  EXPECT_EQ(block.file_names, before.file_names);
  expect_screen(screen(), block, main_screen(block));
}

TEST_F(FilesTest, OtherExitKeysSoundTheToneAndEditingGoesOn) {
  EXPECT_EQ(run("F1 \"q\" F5 \"r\" F1"), "(script ended)");
  EXPECT_EQ(tones(), 1);
  // The refused F5 leaves the cursor where it was: "r" lands in the second column after "q", and
  // typing overwrites, so the old name goes on from its third character.
  EXPECT_EQ(block.file_names[fn::kNameFile], "QR" + initialized_block().file_names[2].substr(2));
}

TEST_F(FilesTest, BlankIsRefusedWhereTheFieldsAreAlsoNumeric) {
  // Slots 8 and 9 alike: every field is numeric and upper-case; this program refuses blanks.
  block.foreground[slot::kNumericField] = block.foreground[slot::kUpperField];
  // Foreground and background must both match, since the two together make up a field's attribute.
  block.background[slot::kNumericField] = block.background[slot::kUpperField];
  EXPECT_EQ(run("F1 \" \" \"x\" \"7\" F1"), "(script ended)");
  // The blank and the "x" give one tone each and do not move the cursor, so "7" replaces the first
  // character and the old colon stays behind it.
  EXPECT_EQ(tones(), 2);
  EXPECT_EQ(block.file_names[fn::kNameFile].substr(0, 2), "7:");
}

TEST_F(FilesTest, SaveAfterEscapeWritesTheOldNamesAndAfterF1TheNew) {
  // The file has to exist before F3; without it the save stops at the diskette prompt.
  make_config();
  const SharedState before = block;
  EXPECT_EQ(run("F1 \"a:kin.nam\" CTRL-END ESC F3"), "(script ended)");
  const auto& f = before.file_names;
  EXPECT_EQ(dir.read("TAVREN.DAT"), files_record({f[2], f[3], f[4], f[5], f[6], f[0]}));

  // The second run goes on with the block the first one left. Only the name file differs from the
  // first record, as the index name derived from it is not part of the record.
  EXPECT_EQ(run("F1 \"a:kin.nam\" CTRL-END F1 F3"), "(script ended)");
  EXPECT_EQ(dir.read("TAVREN.DAT"), files_record({"A:KIN.NAM     ", f[3], f[4], f[5], f[6], f[0]}));
  EXPECT_EQ(tones(), 0);
  EXPECT_EQ(screen().cell(15, 45).attr, slot_attr(slot::kText));
}

TEST_F(FilesTest, SavedNamesAreWhatTheNextStartOfTheSuiteUses) {
  make_config();
  EXPECT_EQ(run("F1 \"a:kin.nam\" CTRL-END TAB TAB TAB \"b:ancestor.wrk\" END \"com1:\" F1 F3 F9"),
            "TAVMENU");
  // No block is handed over here, so the names can only come from the saved file. The record holds
  // just six names; the index and report names checked below must therefore be derived anew at the
  // start.
  const SuiteResult next = run_suite_with({.program = "TAVINIT", .only = {"TAVINIT"}});
  const auto& f = next.block.file_names;
  EXPECT_EQ(f[fn::kNameFile], "A:KIN.NAM     ");
  EXPECT_EQ(f[fn::kNameIndex], "A:KIN.NDX     ");
  EXPECT_EQ(f[fn::kAncestorWork], "B:ANCESTOR.WRK");
  EXPECT_EQ(f[fn::kReportFile], "B:REPORT  .FIL");
  EXPECT_EQ(f[fn::kPrinterDevice], "COM1:");
}

TEST_F(FilesTest, LoadTakesTheFilesRecordAndDerivesTheEntries) {
  make_config(files_record({"A:FAM     .NAM", "A:FAM     .ADR", "A:FAM     .OTH", "D:ANCESTOR.WRK",
                            "D:DESCNDNT.WRK", "SCRN:"}));
  // The record is cut at fixed columns: 14 for each of the five names, then 5 for the printer. The
  // index name follows from the name file, and the drive D: of the reference file from the
  // ancestor work file.
  EXPECT_EQ(run("F2"), "(script ended)");
  const auto& f = block.file_names;
  EXPECT_EQ(f[fn::kNameFile], "A:FAM     .NAM");
  EXPECT_EQ(f[fn::kNameIndex], "A:FAM     .NDX");
  EXPECT_EQ(f[fn::kMiscFile], "A:FAM     .OTH");
  EXPECT_EQ(f[fn::kReferenceFile], "D:REPINDEX.REF");
  EXPECT_EQ(f[fn::kPrinterDevice], "SCRN:");
  EXPECT_EQ(text(6, 12, 14), "A:FAM     .NAM");
  EXPECT_EQ(text(11, 21, 5), "SCRN:");
  EXPECT_EQ(screen().cell(16, 10).attr, slot_attr(slot::kText));
}

TEST_F(FilesTest, LoadWithoutFilesRecordGivesTheBuiltInNamesAndKeepsTheIndexName) {
  // The file is there, so no diskette prompt appears, but its one record does not begin with
  // "FILES". The X: names set next differ from the built-in ones, which shows what gets replaced:
  // the six names of the record are, while the derived entries stay as they were.
  make_config(std::string(80, 'x'));
  block.file_names[fn::kNameIndex] = "X:OLD     .NDX";
  block.file_names[fn::kNameFile] = "X:OLD     .NAM";
  EXPECT_EQ(run("F2"), "(script ended)");
  const auto& f = block.file_names;
  EXPECT_EQ(f[fn::kNameFile], "C:TAVREN  .NAM");
  EXPECT_EQ(f[fn::kAddressFile], "C:TAVREN  .ADR");
  EXPECT_EQ(f[fn::kMiscFile], "C:TAVREN  .OTH");
  EXPECT_EQ(f[fn::kAncestorWork], "ANCESTOR.WRK  ");
  EXPECT_EQ(f[fn::kDescendantWork], "DESCNDNT.WRK  ");
  EXPECT_EQ(f[fn::kPrinterDevice], "LPT1:");
  EXPECT_EQ(f[fn::kNameIndex], "X:OLD     .NDX");
  EXPECT_EQ(f[fn::kReferenceFile], initialized_block().file_names[fn::kReferenceFile]);
  EXPECT_EQ(text(9, 12, 14), "ANCESTOR.WRK  ");
}

TEST_F(FilesTest, MissingConfigurationFileAsksForTheDisketteAndEscapeGivesUp) {
  const SharedState before = block;
  // Each function key first meets the prompt and then its own Escape. Giving up must not create
  // the file, must leave the table alone and must clear both the prompt and the mark on the chosen
  // key.
  EXPECT_EQ(run("F3 ESC F2 ESC"), "(script ended)");
  EXPECT_EQ(seen(2).row_text(25), std::string(13, ' ') +
                                      "Place diskette with TAVREN.DAT in default drive..." +
                                      std::string(17, ' '));
  EXPECT_FALSE(dir.exists("TAVREN.DAT"));
  EXPECT_EQ(block.file_names, before.file_names);
  EXPECT_EQ(screen().row_text(25), std::string(80, ' '));
  EXPECT_EQ(screen().cell(15, 45).attr, slot_attr(slot::kText));
  EXPECT_EQ(screen().cell(16, 10).attr, slot_attr(slot::kText));
}

TEST_F(FilesTest, DisketteRetrySavesOnceTheFileIsThere) {
  console = nullptr;
  // The first check fails; after the key the file is found.
  host.fail_open("TAVREN.DAT", 71, 1);
  // The file exists from the beginning; only the first attempt to open it is made to fail, so
  // ENTER alone is enough for the save to go through.
  make_config();
  EXPECT_EQ(run("F3 ENTER"), "(script ended)");
  EXPECT_EQ(dir.read("TAVREN.DAT").substr(0, 5), "FILES");
}

// Here the file is found and the write itself fails, which gives a message and one tone in place
// of the diskette prompt. ENTER acknowledges the message, and the old contents must survive the
// failed attempt.
TEST_F(FilesTest, FailedWriteSaysSoAndLeavesTheFile) {
  make_config("old");
  host.protected_name = "TAVREN.DAT";
  EXPECT_EQ(run("F3 ENTER"), "(script ended)");
  EXPECT_EQ(seen(2).row_text(25),
            std::string(23, ' ') + "Error writing to TAVREN.DAT..." + std::string(27, ' '));
  EXPECT_EQ(tones(), 1);
  EXPECT_EQ(dir.read("TAVREN.DAT"), "old");
  EXPECT_EQ(screen().row_text(25), std::string(80, ' '));
}

// A valid record is in the file, yet none of it may reach the table: after a read error the load
// falls back on the built-in names, as it does when there is no FILES record.
TEST_F(FilesTest, LoadReadErrorSaysSoAndTakesTheBuiltInNames) {
  make_config(files_record({"A:FAM     .NAM", "A:FAM     .ADR", "A:FAM     .OTH", "D:ANCESTOR.WRK",
                            "D:DESCNDNT.WRK", "SCRN:"}));
  host.failing_read = 2;  // the presence check works, the read does not
  block.file_names[fn::kNameFile] = "X:OLD     .NAM";
  EXPECT_EQ(run("F2 ENTER"), "(script ended)");
  EXPECT_EQ(seen(2).row_text(25),
            std::string(22, ' ') + "Error reading from TAVREN.DAT..." + std::string(26, ' '));
  EXPECT_EQ(tones(), 1);
  EXPECT_EQ(block.file_names[fn::kNameFile], "C:TAVREN  .NAM");
  EXPECT_EQ(block.file_names[fn::kPrinterDevice], "LPT1:");
  EXPECT_EQ(screen().row_text(25), std::string(80, ' '));
}

TEST_F(FilesTest, TheMenuPassesControlHereAndTakesItBack) {
  // The first SNAP catches this program's screen, the second the menu's after F9.
  const SuiteResult r = run_suite_with(
      {.program = "TAVMENU", .keys = "F3 \"A\" SNAP F9 SNAP", .block = initialized_block()});
  EXPECT_EQ(r.text_at(1, 4, 28, 23), "Default FILE NAME Table");
  EXPECT_EQ(r.text_at(2, 4, 35, 9), "MAIN MENU");
  EXPECT_EQ(r.tones, 0);
}

TEST_F(FilesTest, WithTheMenuMissingItAsksForTheProgramDisk) {
  install_suite_programs({});
  // With no program installed, F9 cannot pass control. The run therefore ends at the prompt when
  // the keys are used up, and does not return "TAVMENU".
  EXPECT_EQ(run("F9 ENTER"), "(script ended)");
  EXPECT_EQ(seen(2).row_text(25).substr(21, 36), "Put PROGRAM disk in default drive...");
}

TEST_F(FilesTest, WithAnEmptyBlockItStartsTheInitializationInstead) {
  block = SharedState{};
  // The check for an empty block comes before any drawing or key reading, so the F9 in the script
  // is never used. Row 3 would otherwise carry the title.
  EXPECT_EQ(run("F9"), "TAVINIT");
  EXPECT_TRUE(console->seen.empty());                                   // no key read
  EXPECT_EQ(screen().row_text(3).substr(1, 77), std::string(77, ' '));  // nothing drawn
}

}  // namespace
}  // namespace tav::test
