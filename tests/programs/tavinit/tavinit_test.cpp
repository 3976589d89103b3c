/*
 * Checks the start-up program: it draws the title screen and fills the shared block from
 * TAVREN.DAT, keeping the defaults for whatever that file does not supply. A test places a file in
 * the fixture's directory or hands the run a host that refuses to open it, calls run_suite_with,
 * and compares the returned block, screen and pictures with initialized_block(). Limiting a run to
 * TAVINIT leaves no menu to pass control to, so the title is still on the screen when the run
 * ends. Runs without that limit follow the path from the title into the menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/registry.h"
#include "common/frame/attributes.h"
#include "common/frame/config_file.h"
#include "common/frame/switcher.h"
#include "common/platform/fault_host.h"
#include "tests/support/suite_run.h"
#include "tests/support/byte_string.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

using test::bytes;

// GoogleTest builds a new fixture object for each test, so a TAVREN.DAT written by one test cannot
// leak into the next.
class TavinitTest : public ::testing::Test {
 protected:
  // The configuration file as records 1..n (missing records as zero bytes).
  void write_config(const std::vector<std::pair<int, ConfigRecord>>& records) {
    // The image is built in memory first, so records may be given in any order and a gap between
    // them is filled with zero bytes.
    std::string file;
    for (const auto& [number, record] : records) {
      // Record numbers start at 1. With records of 80 bytes, record 12 begins at offset 880 and
      // the file grows to 960 bytes.
      const size_t at_offset = static_cast<size_t>(number - 1) * kConfigRecordLength;
      if (file.size() < at_offset + kConfigRecordLength)
        file.resize(at_offset + kConfigRecordLength, '\0');
      // The replacement keeps later offsets right only while bytes() has exactly the record
      // length; a shorter or longer string would shift the records behind it.
      file.replace(at_offset, kConfigRecordLength, record.bytes());
    }
    dir_.write("TAVREN.DAT", file);
  }

  test::TempDir dir_;
};

// One expected line of the title: where its first character stands, counted from 1, and the colour
// of its first and last characters.
struct TitleLine {
  std::string name;
  int row;
  int col;
  std::string text;
  uint8_t attr;  // default colours: slot 6 yellow on black, slot 1 white on black
};

TEST_F(TavinitTest, TitleScreenTextAndColours) {
  // Without a menu the title stays and line 25 asks for the program disk.
  const auto r = test::run_suite_with({.program = "TAVINIT", .only = {"TAVINIT"}});
  const Screen& s = r.screen;
  const TitleLine lines[] = {
      // Each at (79 - length) div 2.
      {"name", 4, 35, "TAVRENNA", 0x0E},
      {"subtitle", 5, 29, "Voziv Set of Programs", 0x0E},
      {"date", 11, 34, "April 1992", 0x0E},
      {"purpose", 15, 11, "A set of programs for maintaining files of personal data", 0x07},
      {"family", 16, 24, "including FAMILY relationships", 0x07},
  };
  // Checking both ends of the text and the blank before it pins the position: a text moved by one
  // column, or coloured over only part of its length, fails here.
  for (const auto& l : lines) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(s.text(l.row, l.col, static_cast<int>(l.text.size())), l.text);
    EXPECT_EQ(s.cell(l.row, l.col).attr, l.attr);
    EXPECT_EQ(s.cell(l.row, l.col + static_cast<int>(l.text.size()) - 1).attr, l.attr);
    EXPECT_EQ(s.cell(l.row, l.col - 1).ch, ' ');
  }
  // The frame in slot 11 (yellow on black) from (1, 1) to (24, 79).
  EXPECT_EQ(s.cell(1, 1).ch, 201);
  // The characters are the double-line box set of code page 437: 201, 187, 200 and 188 are the
  // corners, 205 the horizontal and 186 the vertical edge.
  EXPECT_EQ(s.cell(1, 1).attr, 0x0E);
  EXPECT_EQ(s.cell(1, 78).ch, 205);
  EXPECT_EQ(s.cell(1, 79).ch, 187);
  EXPECT_EQ(s.cell(12, 1).ch, 186);
  EXPECT_EQ(s.cell(12, 79).ch, 186);
  EXPECT_EQ(s.cell(24, 1).ch, 200);
  EXPECT_EQ(s.cell(24, 79).ch, 188);
  // The frame ends at column 79, so the last column of the 80 must stay blank.
  EXPECT_EQ(s.cell(1, 80).ch, ' ');
  EXPECT_EQ(s.cell(12, 2).attr, 0x07);  // cleared in slot 1
  EXPECT_EQ(s.text(25, 22, 36), "Put PROGRAM disk in default drive...");
  // Picture 0 is the screen at the end of the run; pictures asked for with SNAP are counted from
  // 1.
  EXPECT_EQ(r.text_at(0, 4, 35, 8), "TAVRENNA");
}

// A missing file is created empty, not filled with the defaults, and the block must equal a
// freshly initialized one. The first option holds the date format as a byte, here 1.
TEST_F(TavinitTest, NoFileGivesTheDefaultsAndAnEmptyFile) {
  const auto r = test::run_suite_with({.program = "TAVINIT", .only = {"TAVINIT"}});
  EXPECT_TRUE(dir_.exists("TAVREN.DAT"));
  EXPECT_EQ(dir_.read("TAVREN.DAT"), "");
  const SharedState expected = initialized_block();
  EXPECT_EQ(r.block.tone_frequency, expected.tone_frequency);
  EXPECT_EQ(r.block.tone_duration, expected.tone_duration);
  EXPECT_EQ(r.block.frame_chars, expected.frame_chars);
  EXPECT_EQ(r.block.foreground, expected.foreground);
  EXPECT_EQ(r.block.background, expected.background);
  EXPECT_EQ(r.block.printer_setup, expected.printer_setup);
  EXPECT_EQ(r.block.file_names, expected.file_names);
  EXPECT_EQ(r.block.options, expected.options);
  EXPECT_EQ(r.block.options[0], bytes({1}));
}

// The attribute is background * 16 + foreground: 112 is 7 * 16 + 0 and 105 is 6 * 16 + 9. With no
// SCREEN record to read, the colours have to follow from the kind of display alone.
TEST_F(TavinitTest, MonochromeDisplayWithoutScreenRecord) {
  const auto r =
      test::run_suite_with({.program = "TAVINIT", .monochrome = true, .only = {"TAVINIT"}});
  EXPECT_EQ(slot_attribute(r.block, slot::kReverse), 112);
  EXPECT_EQ(slot_attribute(r.block, slot::kField), 105);
}

// Saves values that differ from the defaults through the make_ functions and expects the start-up
// to read the same values back.
TEST_F(TavinitTest, TakesEveryRecordOfTheFile) {
  SharedState saved = initialized_block();
  saved.file_names[fn::kNameFile] = "A:KIN.NAM     ";
  saved.file_names[fn::kAncestorWork] = "B:ANCESTOR.WRK";
  saved.file_names[fn::kPrinterDevice] = "COM2:";
  // Foreground 17 is 16 + 1: the 16 becomes the blink bit 0x80 of the attribute. With background 7
  // the result is 0x80 + 0x70 + 0x01 = 0xF1, which the title shows at the end of this test.
  saved.foreground[slot::kHilite] = 17;  // blinking blue on white
  saved.background[slot::kHilite] = 7;
  // The record keeps the tone as an exponent, so a test value has to be of the form 2^n - 1 to
  // come back unchanged: 1023 is 2^10 - 1, and the default 63 is 2^6 - 1.
  saved.tone_frequency = 1023;
  saved.tone_duration = 4;
  // Entries of different lengths, some with control bytes, must come back exactly, without padding
  // from the record.
  std::array<std::string, kPrinterSetupEntries> setup = {
      bytes({1, 5, 80, 72}), "0123456789", bytes({27, 15}), bytes({13, 10}), bytes({12}), "ABCDEF"};
  write_config({{kFilesRecord, make_files_record(saved)},
                {kScreenRecord, make_screen_record(saved)},
                {setup_record(1), make_setup_record(setup)},
                {kOtherRecord, make_other_record(3)}});

  const auto r = test::run_suite_with({.program = "TAVINIT", .only = {"TAVINIT"}});
  const auto& f = r.block.file_names;
  EXPECT_EQ(f[fn::kNameFile], "A:KIN.NAM     ");
  // The test never sets the index name; it follows from the name file, A:KIN.NAM giving A:KIN.NDX.
  EXPECT_EQ(f[fn::kNameIndex], "A:KIN.NDX     ");
  EXPECT_EQ(f[fn::kPrinterDevice], "COM2:");
  EXPECT_EQ(f[fn::kReferenceFile], "B:REPINDEX.REF");
  EXPECT_EQ(f[fn::kReportFile], "B:REPORT  .FIL");
  EXPECT_EQ(f[fn::kTinyTafl], "B:TINYTAFL.TT ");
  EXPECT_EQ(f[fn::kCurrentWork], "B:RELATIVE.WRK");
  EXPECT_EQ(r.block.tone_frequency, 1023);
  EXPECT_EQ(r.block.tone_duration, 4);
  EXPECT_EQ(r.block.foreground[slot::kHilite], 17);
  EXPECT_EQ(r.block.printer_setup, setup);
  EXPECT_EQ(r.block.options[0], bytes({3}));
  EXPECT_EQ(r.block.options[2].size(), 42u);
  // The title is drawn in the colours read.
  EXPECT_EQ(r.screen.cell(4, 35).attr, 0xF1);
}

// The identifier is present but one position too far right, behind an X. A reader that searched
// the record for it, instead of comparing its beginning, would wrongly accept these records.
TEST_F(TavinitTest, ForeignRecordsLeaveTheirDefaults) {
  ConfigRecord foreign;
  foreign.put({1, 6}, "XFILES");
  write_config({{kFilesRecord, foreign}, {kScreenRecord, foreign}, {setup_record(1), foreign}});
  const auto r = test::run_suite_with({.program = "TAVINIT", .only = {"TAVINIT"}});
  const SharedState expected = initialized_block();
  EXPECT_EQ(r.block.file_names, expected.file_names);
  EXPECT_EQ(r.block.foreground, expected.foreground);
  EXPECT_EQ(r.block.printer_setup, expected.printer_setup);
  EXPECT_EQ(r.block.options[0], bytes({1}));
}

// The opening is tried, the message waits for a key, and the opening is tried once more. Whether
// that second try fails or succeeds, the start-up goes on to the title with the defaults.
TEST_F(TavinitTest, WriteProtectedDiskIsReportedOnceThenDefaults) {
  struct Case {
    std::string name;
    // With -1 each opening fails; with 1 the first one fails and the retry goes through.
    int times;  // how often the opening fails
  } cases[] = {{"still protected", -1}, {"protection removed", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FaultHost host;  // no TAVREN.DAT yet: it cannot be created
    host.fail_open("TAVREN.DAT", kErrWriteProtected, c.times);
    const auto r = test::run_suite_with(
        {.program = "TAVINIT", .keys = "SNAP ENTER", .host = &host, .only = {"TAVINIT"}});
    ASSERT_GE(r.snapshots.size(), 2u);
    // The message has 73 characters, so 7 blanks complete the row of 80 and show that nothing else
    // is left on it.
    EXPECT_EQ(r.text_at(1, 1, 1, 80),
              "Remove WRITE PROTECT From Program Disk to Permit Creating TAVREN.DAT File" +
                  std::string(7, ' '));
    EXPECT_EQ(r.text_at(1, 2, 1, 27), "Press any key to resume... ");
    EXPECT_EQ(r.text_at(1, 3, 1, 80), std::string(80, ' '));
    // Two openings in both cases: a third would mean that the message can come up again while the
    // disk stays protected.
    EXPECT_EQ(host.open_count("TAVREN.DAT"), 2);
    EXPECT_EQ(r.block.file_names, initialized_block().file_names);
    EXPECT_EQ(r.screen.text(4, 35, 8), "TAVRENNA");
  }
}

// A disk on which files can be read but not written or created.
class ReadOnlyHost : public Host {
 public:
  // Refuses each mode except kRead before the real host is asked, so the start-up can get at the
  // file only by an opening for reading.
  Status open(std::string_view dos_name, OpenMode mode, std::unique_ptr<HostFile>* out) override {
    if (mode != OpenMode::kRead) return Status::Error(kErrWriteProtected);
    return Host::open(dos_name, mode, out);
  }
};

// The file exists, so protection must not matter: the values in it are taken and the first picture
// is already the title.
TEST_F(TavinitTest, ExistingFileOnAWriteProtectedDiskIsRead) {
  SharedState saved = initialized_block();
  saved.tone_frequency = 8191;
  saved.tone_duration = 1;
  write_config({{kScreenRecord, make_screen_record(saved)}, {kOtherRecord, make_other_record(2)}});
  ReadOnlyHost host;
  const auto r = test::run_suite_with(
      {.program = "TAVINIT", .keys = "SNAP", .host = &host, .only = {"TAVINIT"}});
  EXPECT_EQ(r.text_at(1, 4, 35, 8), "TAVRENNA");  // no write-protect message first
  EXPECT_EQ(r.block.tone_frequency, 8191);
  EXPECT_EQ(r.block.options[0], bytes({2}));
}

// Only write protection is worth a message and a retry. Another error is met with a single
// opening, and no key is needed to reach the title.
TEST_F(TavinitTest, OtherOpenErrorsGoStraightToTheDefaults) {
  FaultHost host;
  host.fail_open("TAVREN.DAT", kErrDiskNotReady);
  const auto r = test::run_suite_with(
      {.program = "TAVINIT", .keys = "SNAP", .host = &host, .only = {"TAVINIT"}});
  EXPECT_EQ(host.open_count("TAVREN.DAT"), 1);
  EXPECT_EQ(r.text_at(1, 4, 35, 8), "TAVRENNA");
  EXPECT_EQ(r.block.file_names, initialized_block().file_names);
}

// The name is cut from its path and looked up among the installed programs, so the registry has to
// be installed before first_program is called. An unknown name falls back to TAVINIT.
TEST_F(TavinitTest, ProgramStartedFromTheCommandLineShowsTheTitleFirst) {
  install_suite_programs(suite_registry());
  EXPECT_EQ(first_program("/usr/bin/tavgroup"), "TAVGROUP");
  EXPECT_EQ(first_program("/usr/bin/tavsomething"), "TAVINIT");  // no such program
  EXPECT_EQ(first_program("tavrenna"), "TAVINIT");
  EXPECT_EQ(first_program("./tavmenu"), "TAVMENU");
  EXPECT_EQ(first_program("TAVMENU"), "TAVINIT");  // the links are lower case
  for (const char* name : {"tavgroup", "tavmenu"}) {
    SCOPED_TRACE(name);
    // The run is given the target program, yet the first picture must be the title: initialization
    // comes before the program asked for.
    const auto r = test::run_suite_with({.program = first_program(name), .keys = "SNAP"});
    ASSERT_GE(r.snapshots.size(), 2u);
    EXPECT_EQ(r.text_at(1, 4, 35, 8), "TAVRENNA");
    EXPECT_EQ(r.text_at(1, 5, 29, 21), "Voziv Set of Programs");
  }
}

// The Enter that ends the title must not be handed on as the first key of the menu.
TEST_F(TavinitTest, KeyOnTheTitleGoesToTheMenuAndIsConsumed) {
  const auto r = test::run_suite_with({.program = "TAVINIT", .keys = "@ENTER"});
  EXPECT_EQ(r.tones, 0);  // the menu never saw the Enter
  EXPECT_NE(r.screen.row_text(4).find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(r.screen.cell(1, 1).ch, 201);
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// Bytes that look like nothing the suite writes (a fixed generator, so runs repeat).
std::string noise(size_t n, uint32_t seed) {
  // A linear congruential generator. The unsigned arithmetic wraps modulo 2^32 by definition, so a
  // seed gives the same bytes on each platform.
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the low bits of such a generator repeat after short periods.
    out.push_back(static_cast<char>(seed >> 16));
  }
  return out;
}

// A damaged or foreign configuration file is never an error: each record that is not whole
// and does not begin with its identifier leaves its defaults, and the start-up goes on.
TEST_F(TavinitTest, DamagedFilesGiveDefaultsForWhatTheyDoNotHold) {
  // A valid FILES record with one changed name, so that a record that was taken can be told from
  // the defaults.
  const ConfigRecord files = make_files_record([] {
    SharedState b = initialized_block();
    b.file_names[fn::kNameFile] = "A:KIN.NAM     ";
    return b;
  }());
  // The monochrome colours differ from those of the colour display the runs use, which makes it
  // visible whether the SCREEN record was taken.
  ConfigRecord screen = make_screen_record(initialized_block(true));
  // A file image and what must be found after the start-up. The cut records are short by design:
  // 79 of 80 bytes are not enough, and the cut record 12 still has its identifier and format byte
  // 3, yet the format stays 1.
  struct Case {
    std::string name;
    std::string file;
    bool files_taken;   // entry 2 is A:KIN.NAM
    bool mono_colours;  // the SCREEN record's (monochrome) colours were taken
    int tone_frequency;
    int date_format;
  } cases[] = {
      {"one byte", "F", false, false, 63, 1},
      {"record 1 cut short", files.bytes().substr(0, 79), false, false, 63, 1},
      {"record 1 whole, record 2 cut short", files.bytes() + screen.bytes().substr(0, 40), true,
       false, 63, 1},
      {"zero bytes", std::string(12 * kConfigRecordLength, '\0'), false, false, 63, 1},
      {"noise", noise(12 * kConfigRecordLength + 17, 7), false, false, 63, 1},
      {"text file", std::string(2000, 'x') + "\r\n", false, false, 63, 1},
      {"record 12 cut short",
       files.bytes() + std::string(10 * kConfigRecordLength, ' ') +
           make_other_record(3).bytes().substr(0, 6),
       true, false, 63, 1},
      {"tone exponent 4",
       [&] {
         // The 80 blanks in front fill record 1, which puts the SCREEN record at its place as
         // record 2. Exponent 4 is out of range, so the tone stays at 63 although the colours of
         // the same record are taken.
         ConfigRecord s = screen;
         s.put_byte(screen_layout::kToneExponent, 4);
         return std::string(kConfigRecordLength, ' ') + s.bytes();
       }(),
       false, true, 63, 1},
      {"tone exponent 16",
       [&] {
         ConfigRecord s = screen;
         // 16 is too high and is treated like 4: the default tone, with the colours still taken.
         s.put_byte(screen_layout::kToneExponent, 16);
         return std::string(kConfigRecordLength, ' ') + s.bytes();
       }(),
       false, true, 63, 1},
      {"tone exponent 5",
       [&] {
         ConfigRecord s = screen;
         // 5 is accepted, but the expected tone is 37 and not 2^5 - 1 = 31, so a lower limit
         // applies to the frequency.
         s.put_byte(screen_layout::kToneExponent, 5);
         return std::string(kConfigRecordLength, ' ') + s.bytes();
       }(),
       false, true, 37, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.write("TAVREN.DAT", c.file);
    const auto r = test::run_suite_with({.program = "TAVINIT", .only = {"TAVINIT"}});
    // Taken without the monochrome flag, as these runs have a colour display.
    const SharedState expected = initialized_block();
    EXPECT_EQ(r.block.file_names[fn::kNameFile],
              c.files_taken ? "A:KIN.NAM     " : expected.file_names[fn::kNameFile]);
    EXPECT_EQ(r.block.file_names[fn::kNameIndex],
              c.files_taken ? "A:KIN.NDX     " : expected.file_names[fn::kNameIndex]);
    EXPECT_EQ(r.block.foreground,
              c.mono_colours ? initialized_block(true).foreground : expected.foreground);
    EXPECT_EQ(r.block.tone_frequency, c.tone_frequency);
    EXPECT_EQ(r.block.printer_setup, expected.printer_setup);
    EXPECT_EQ(r.block.options[0], bytes({c.date_format}));
    // The third option keeps its 42 characters whatever the file holds.
    EXPECT_EQ(r.block.options[2].size(), 42u);
    EXPECT_EQ(r.screen.text(4, 35, 8), "TAVRENNA");
    EXPECT_EQ(dir_.read("TAVREN.DAT"), c.file) << "the file is never written";
  }
}

}  // namespace
}  // namespace tav
