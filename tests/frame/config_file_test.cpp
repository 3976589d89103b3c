#include "common/frame/config_file.h"

#include <gtest/gtest.h>

#include <string>

#include "common/platform/fault_host.h"
#include "common/platform/script_console.h"
#include "tests/support/byte_string.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

using test::bytes;

// Entry 0 begins with the setup number, 1 here. Only entry 1, the reset sequence, varies between
// the tests.
std::array<std::string, kPrinterSetupEntries> setup_with_reset(const std::string& reset) {
  return {bytes({1, 2, 132, 66}), reset, bytes({15}), bytes({13}), bytes({12}), "-+!+++"};
}

// The tag of 5 bytes, five names of 14 and the device name of 5 make exactly 80. Short names are
// padded with blanks, and a loaded name keeps its padding.
TEST(ConfigRecord, FilesRecordPlacesEveryEntry) {
  SharedState block = initialized_block();
  block.file_names[fn::kNameFile] = "A:KIN.NAM";
  const ConfigRecord record = make_files_record(block);
  const std::string expected = std::string("FILES") + "A:KIN.NAM     " + "C:TAVREN  .ADR" +
                               "C:TAVREN  .OTH" + "C:ANCESTOR.WRK" + "C:DESCNDNT.WRK" + "LPT1:";
  EXPECT_EQ(record.bytes(), expected);

  SharedState back = initialized_block();
  ASSERT_TRUE(apply_files_record(record, &back));
  EXPECT_EQ(back.file_names[fn::kNameFile], "A:KIN.NAM     ");
  EXPECT_EQ(back.file_names[fn::kPrinterDevice], "LPT1:");
}

TEST(ConfigRecord, ForeignRecordsAreNotTaken) {
  SharedState block = initialized_block();
  const SharedState before = block;
  ConfigRecord foreign = make_files_record(block);
  // One wrong letter in the tag must be enough for a refusal. The changed name below it makes a
  // record taken by mistake show up in the comparison.
  foreign.put({1, 5}, "FILEZ");
  foreign.put(files_layout::kNameFile, "B:OTHER.NAM   ");
  EXPECT_FALSE(apply_files_record(foreign, &block));
  EXPECT_FALSE(apply_screen_record(foreign, &block));
  EXPECT_FALSE(apply_setup_record(foreign, 1, &block.printer_setup));
  EXPECT_FALSE(other_date_format(foreign).has_value());
  EXPECT_EQ(block.file_names, before.file_names);
  EXPECT_EQ(block.printer_setup, before.printer_setup);
}

struct SequenceCase {
  std::string name;
  std::string stored;  // the 10 bytes of the reset place
  std::string loaded;
};

// A stored 255 ends the sequence, and what follows it is ignored. Ten bytes fill the place and
// leave no room for the mark, so there the end of the place ends the sequence.
TEST(ConfigRecord, SequencesEndAtTheEndMark) {
  const SequenceCase cases[] = {
      {"full place, no end mark", "ABCDEFGHIJ", "ABCDEFGHIJ"},
      {"nine bytes and the mark", std::string("ABCDEFGHI") + '\xFF', "ABCDEFGHI"},
      {"27 64 then zeros", bytes({27, 64, 255, 0, 0, 0, 0, 0, 0, 0}), bytes({27, 64})},
      {"empty", bytes({255, 32, 32, 32, 32, 32, 32, 32, 32, 32}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigRecord record = make_setup_record(setup_with_reset("x"));
    record.put(setup_layout::kEntries[0], c.stored);
    std::array<std::string, kPrinterSetupEntries> setup{};
    ASSERT_TRUE(apply_setup_record(record, 4, &setup));
    EXPECT_EQ(setup[1], c.loaded);
    // The setup number is not in the record: it is the 4 passed in, put before the stored 2, 132
    // and 66.
    EXPECT_EQ(setup[0], bytes({4, 2, 132, 66}));
  }
}

TEST(ConfigRecord, SetupRecordStoresSequencesWithAndWithoutTheMark) {
  // The reset place is bytes 12 to 21. With ten bytes the mark is left out and must not spill into
  // byte 22; with nine it takes byte 21.
  const ConfigRecord ten = make_setup_record(setup_with_reset("0123456789"));
  EXPECT_EQ(ten.get(setup_layout::kEntries[0]), "0123456789");
  EXPECT_EQ(ten.get({22, 1}), " ");

  const ConfigRecord nine = make_setup_record(setup_with_reset("012345678"));
  EXPECT_EQ(nine.byte({21, 1}), 255);

  const ConfigRecord r = make_setup_record(setup_with_reset(bytes({27, 64})));
  // The reset place is 10 bytes wide and the next three are 6 wide, each with its mark and then
  // blanks. The last entry fills its 6 bytes and has no mark.
  const std::string expected = std::string("PRINT ") + bytes({2, 132, 66}) + "  " +
                               bytes({27, 64, 255}) + "       " + " " + bytes({15, 255}) + "    " +
                               " " + bytes({13, 255}) + "    " + " " + bytes({12, 255}) + "    " +
                               " " + "-+!+++" + std::string(31, ' ');
  EXPECT_EQ(r.bytes(), expected);
  std::array<std::string, kPrinterSetupEntries> back{};
  ASSERT_TRUE(apply_setup_record(r, 1, &back));
  EXPECT_EQ(back, setup_with_reset(bytes({27, 64})));
}

struct ToneCase {
  std::string name;
  int exponent;
  int frequency;
  int duration;
};

// An exponent e from 5 to 15 means the frequency 2^e - 1, raised to 37 if lower, as 31 is for 5.
// Outside that range both tone values keep their initial 63 and 2, although the stored duration is
// 3.
TEST(ConfigRecord, ScreenRecordTone) {
  const ToneCase cases[] = {
      {"exponent 4 is refused", 4, 63, 2},
      {"exponent 5 is raised to 37", 5, 37, 3},
      {"exponent 6", 6, 63, 3},
      {"exponent 15", 15, 32767, 3},
      {"exponent 16 is refused", 16, 63, 2},
      {"exponent 0 is refused", 0, 63, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SharedState block = initialized_block();
    ConfigRecord record = make_screen_record(block);
    // The first byte of a slot's pair holds the whole attribute, blink included: 0xF1 gives
    // foreground 16 + 1 and background 7.
    record.put_byte({7 + 2 * 5, 1}, 0xF1);  // slot 5
    record.put_byte(screen_layout::kToneExponent, static_cast<uint8_t>(c.exponent));
    record.put_byte(screen_layout::kToneDuration, 3);
    ASSERT_TRUE(apply_screen_record(record, &block));
    EXPECT_EQ(block.tone_frequency, c.frequency);
    EXPECT_EQ(block.tone_duration, c.duration);
    EXPECT_EQ(block.foreground[5], 17);  // the attributes are taken either way
    EXPECT_EQ(block.background[5], 7);
  }
}

TEST(ConfigRecord, ScreenRecordRoundTrip) {
  SharedState block = initialized_block(true);
  // Only a frequency of the form 2^e - 1 comes back exactly: 2047 is stored as 11, whereas 37
  // would be stored as 6 and return as 63.
  block.tone_frequency = 2047;
  block.tone_duration = 5;
  const ConfigRecord record = make_screen_record(block);
  EXPECT_EQ(record.get({1, 6}), "SCREEN");
  EXPECT_EQ(record.byte({7 + 2 * 5, 1}), 112);
  EXPECT_EQ(record.byte({8 + 2 * 5, 1}), 0);
  EXPECT_EQ(record.byte(screen_layout::kToneExponent), 11);
  EXPECT_EQ(record.get({31, 9}), std::string(9, ' '));
  SharedState back = initialized_block(false);
  ASSERT_TRUE(apply_screen_record(record, &back));
  EXPECT_EQ(back.foreground, block.foreground);
  EXPECT_EQ(back.background, block.background);
  EXPECT_EQ(back.tone_frequency, 2047);
  EXPECT_EQ(back.tone_duration, 5);
}

// The exponent is the smallest e for which 2^e - 1 reaches the frequency.
TEST(ConfigRecord, ToneExponents) {
  EXPECT_EQ(tone_exponent_of(31), 5);
  EXPECT_EQ(tone_exponent_of(37), 6);  // 2^5 - 1 is below 37
  EXPECT_EQ(tone_exponent_of(63), 6);
  EXPECT_EQ(tone_exponent_of(32767), 15);
  EXPECT_EQ(tone_frequency_of(5), 37);
  EXPECT_EQ(tone_frequency_of(10), 1023);
}

TEST(ConfigRecord, OtherRecord) {
  const ConfigRecord record = make_other_record(3);
  // The date format is stored as a byte, not as a digit, and zeros fill the rest: 5 + 1 + 74 = 80.
  EXPECT_EQ(record.bytes(), std::string("OTHER") + '\x03' + std::string(74, '\0'));
  EXPECT_EQ(other_date_format(record), 3);
}

class ConfigFileTest : public ::testing::Test {
 protected:
  test::TempDir dir_;
  Host host_;
};

TEST_F(ConfigFileTest, WritesAndReadsWholeRecords) {
  ASSERT_TRUE(write_config_record(host_, "TAVREN.DAT", kOtherRecord, make_other_record(2)).ok());
  const std::string file = dir_.read("TAVREN.DAT");
  // Writing record 12 to a file not yet there makes room for the eleven before it, so its tag
  // begins at offset 11 * 80 = 880.
  ASSERT_EQ(file.size(), 12u * 80);
  EXPECT_EQ(file.substr(11 * 80, 6), std::string("OTHER") + '\x02');

  std::optional<ConfigRecord> record;
  ASSERT_TRUE(read_config_record(host_, "TAVREN.DAT", kOtherRecord, &record).ok());
  ASSERT_TRUE(record);
  EXPECT_EQ(other_date_format(*record), 2);
  // The gap before it holds no records.
  ASSERT_TRUE(read_config_record(host_, "TAVREN.DAT", kFilesRecord, &record).ok());
  ASSERT_TRUE(record);
  SharedState block = initialized_block();
  EXPECT_FALSE(apply_files_record(*record, &block));
}

TEST_F(ConfigFileTest, RecordsBeyondTheEndOrCutShortAreMissing) {
  // The file has 86 bytes: one whole record and six bytes of the next. A record cut short or past
  // the end is no error: the read succeeds and gives no record.
  dir_.write("TAVREN.DAT", make_files_record(initialized_block()).bytes() + "SCREEN");
  std::optional<ConfigRecord> record;
  ASSERT_TRUE(read_config_record(host_, "TAVREN.DAT", kScreenRecord, &record).ok());
  EXPECT_FALSE(record);
  ASSERT_TRUE(read_config_record(host_, "TAVREN.DAT", setup_record(9), &record).ok());
  EXPECT_FALSE(record);
}

TEST_F(ConfigFileTest, MissingFileIsAnError) {
  std::optional<ConfigRecord> record;
  EXPECT_EQ(read_config_record(host_, "TAVREN.DAT", 1, &record).number(), kErrFileNotFound);
  // A failed read must not leave a new, empty file behind.
  EXPECT_FALSE(dir_.exists("TAVREN.DAT"));
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// load_printer_setup and request_diskette against real files and the script console.
class PrinterSetupTest : public ::testing::Test {
 protected:
  void run_with_keys(std::string_view keys) { console_.add_keys(keys); }
  // Lays records end to end from number 1. Only the place of setup 1 gets a printer setup; the
  // others get a FILES record, whose tag is foreign to a setup.
  void write_records(int count) {
    std::string file;
    for (int n = 1; n <= count; ++n) {
      if (n == setup_record(1)) {
        file += make_setup_record({bytes({1, 7, 80, 60}), bytes({27, 69}), bytes({27, 77}),
                                   bytes({13, 10}), bytes({12}), "ABCDEF"})
                    .bytes();
      } else {
        file += make_files_record(block_).bytes();
      }
    }
    dir_.write("TAVREN.DAT", file);
  }
  std::string line25() const { return console_.screen().row_text(25); }
  // The last line of snapshot n. The search starts one character before the end, so that a newline
  // closing the snapshot is not taken for the one before the line.
  std::string line25_shot(size_t n) const {
    const std::string& shot = console_.snapshots().at(n);
    return shot.substr(shot.rfind('\n', shot.size() - 2) + 1, 80);
  }

  test::TempDir dir_;
  SharedState block_ = initialized_block();
  ScriptConsole console_{""};
  FaultHost host_;
  // Refers to the members above, so faults set on host_ and keys added to console_ reach the code
  // under test.
  Context ctx_{block_, console_, host_};
};

TEST_F(PrinterSetupTest, LoadsASavedSetup) {
  write_records(3);
  ASSERT_TRUE(load_printer_setup(ctx_, 1));
  EXPECT_EQ(block_.printer_setup[0], bytes({1, 7, 80, 60}));
  EXPECT_EQ(block_.printer_setup[1], bytes({27, 69}));
  EXPECT_EQ(block_.printer_setup[5], "ABCDEF");
  EXPECT_EQ(console_.steps_left(), 0u);
}

TEST_F(PrinterSetupTest, SetupNeverSavedKeepsTheTable) {
  struct Case {
    std::string name;
    int setup;
    std::string message;
  } cases[] = {
      {"beyond the end", 9, "Table for SETUP 9  has not been initialized..."},
      {"a foreign record", 2, "Table for SETUP 2  has not been initialized..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_records(4);  // record 4 (setup 2) holds a FILES record
    const auto before = block_.printer_setup;
    run_with_keys("SNAP \"k\"");
    EXPECT_FALSE(load_printer_setup(ctx_, c.setup));
    EXPECT_EQ(block_.printer_setup, before);
    EXPECT_EQ(line25_shot(console_.snapshots().size() - 1),
              std::string(17, ' ') + c.message + std::string(80 - 17 - c.message.size(), ' '));
    EXPECT_EQ(line25(), std::string(80, ' '));
  }
}

TEST_F(PrinterSetupTest, MissingFileAsksForTheDiskette) {
  const std::string prompt = "Place diskette with TAVREN.DAT in default drive...";
  const auto before = block_.printer_setup;
  // ESC at the prompt gives up: the load fails and the table stays as it was.
  run_with_keys("SNAP ESC");
  EXPECT_FALSE(load_printer_setup(ctx_, 1));
  EXPECT_EQ(block_.printer_setup, before);
  EXPECT_EQ(line25_shot(0),
            std::string(12, ' ') + prompt + std::string(80 - 12 - prompt.size(), ' '));
  EXPECT_EQ(line25(), std::string(80, ' '));
}

TEST_F(PrinterSetupTest, AnyOtherKeyRetriesTheRead) {
  write_records(3);
  // The first two opens fail and each key answers one prompt; the third open succeeds. The count
  // of 3 includes the failed ones.
  host_.fail_open("TAVREN.DAT", kErrDiskNotReady, 2);
  run_with_keys("ENTER \"x\"");
  ASSERT_TRUE(load_printer_setup(ctx_, 1));
  EXPECT_EQ(host_.open_count("TAVREN.DAT"), 3);
  EXPECT_EQ(block_.printer_setup[2], bytes({27, 77}));
}

TEST_F(PrinterSetupTest, ShortFileHoldsNoSetup) {
  // Setup 1 is record 3, at offset 160. Its tag is right, but only 9 of its 80 bytes are there, so
  // the table must not take even those.
  dir_.write("TAVREN.DAT", std::string(80 * 2, 'x') + "PRINT " + bytes({1, 2, 3}));
  const auto before = block_.printer_setup;
  run_with_keys("\"k\"");
  EXPECT_FALSE(load_printer_setup(ctx_, 1));
  EXPECT_EQ(block_.printer_setup, before);
}

TEST_F(PrinterSetupTest, WritingOneRecordKeepsTheOthers) {
  write_records(3);
  // Record 12 lies beyond the three present, so the file grows from 240 to 960 bytes, and setup 1
  // must still load from it.
  ASSERT_TRUE(write_config_record(host_, "TAVREN.DAT", kOtherRecord, make_other_record(2)).ok());
  ASSERT_TRUE(load_printer_setup(ctx_, 1));
  EXPECT_EQ(dir_.read("TAVREN.DAT").size(), 12u * 80);
  // A failed write must come back to the caller with its error number.
  host_.fail_writes("TAVREN.DAT", kErrDiskFull);
  EXPECT_EQ(
      write_config_record(host_, "TAVREN.DAT", kScreenRecord, make_screen_record(block_)).number(),
      kErrDiskFull);
}

}  // namespace
}  // namespace tav
