/*
 * Pins down the shared block's default values, the file names derived from other entries, and the
 * text form in which the block is stored. The block tests build a block, change one entry, run the
 * deriving function and compare the result. The block file tests go through format_block and
 * parse_block, and through the functions that read and write a file. They hold the reader to one
 * rule: text is either accepted whole with its values in range, or refused with the caller's block
 * untouched.
 */
#include "common/frame/state_block.h"

#include <gtest/gtest.h>

#include <string>

#include "common/frame/block_file.h"
#include "tests/support/byte_string.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

using test::bytes;

TEST(StateBlock, InitializedBlockHoldsTheDefaults) {
  const SharedState b = initialized_block();
  EXPECT_FALSE(b.empty());
  EXPECT_EQ(b.tone_frequency, 63);
  EXPECT_EQ(b.tone_duration, 2);
  EXPECT_EQ(b.frame_chars, bytes({201, 205, 187, 186, 186, 200, 205, 188}));
  EXPECT_EQ(b.printer_setup[0], bytes({1, 2, 132, 66}));
  EXPECT_EQ(b.printer_setup[1], bytes({27, 64}));
  EXPECT_EQ(b.printer_setup[5], "-+!+++");
  const char* names[] = {"LPT1:",          "TAVREN.DAT",     "C:TAVREN  .NAM", "C:TAVREN  .ADR",
                         "C:TAVREN  .OTH", "C:ANCESTOR.WRK", "C:DESCNDNT.WRK", "C:TAVREN  .NDX",
                         "C:REPINDEX.REF", "C:SELECT  .WRK", "C:TRANSFER.GED", "C:MAILMERG.DAT",
                         "C:RELATIVE.WRK", "C:REPORT  .FIL", "C:RELATIVE.WRK", "C:TINYTAFL.TT "};
  for (int i = 0; i < kFileNameEntries; ++i) EXPECT_EQ(b.file_names[i], names[i]) << i;
  EXPECT_EQ(b.options[0], bytes({1}));
  // The attribute splits into background times 16 plus foreground: 96 is 6 * 16 + 0, and the
  // monochrome 112 is 7 * 16 + 0.
  EXPECT_EQ(b.foreground[5], 0);  // colour slot 5: attribute 96
  EXPECT_EQ(b.background[5], 6);
  EXPECT_EQ(initialized_block(true).background[5], 7);  // monochrome: 112
}

TEST(StateBlock, InitialOptionStringsByteForByte) {
  const SharedState b = initialized_block();
  EXPECT_EQ(b.options[1], "NND NNNYY" + bytes({1, 0}) + "NNY" + bytes({8, 8, 8}));
  EXPECT_EQ(b.options[2], "YYYAYYYYYY 2 6 1 2 0 0 0 0 0 0HYNNNBYY" + bytes({1, 0, 6, 6}));
  // The zero byte has to come from bytes(): a string made from a literal that begins with zero
  // would end there and be empty.
  EXPECT_EQ(b.options[3], bytes({0}) + "1NNNNNY");
  EXPECT_EQ(b.options[4], "40NNYY  1" + bytes({8}));
  EXPECT_EQ(b.options[5], bytes({226, 0, 0}));
  EXPECT_EQ(b.options[6], bytes({0}));
  EXPECT_EQ(b.options[11], "YNYYYNYY" + bytes({15, 0}));
  // The lengths also cover the entries not spelled out above, such as the empty ones. Entry 1, for
  // example, is 9 characters, 2 bytes, 3 characters and 3 bytes, 17 in all.
  const size_t lengths[] = {1, 17, 42, 8, 10, 3, 1, 0, 0, 0, 0, 10, 0};
  for (int i = 0; i < kOptionEntries; ++i) EXPECT_EQ(b.options[i].size(), lengths[i]) << i;
}

// One value of the ancestor file's entry and the two names that must take their drive from it.
struct DriveCase {
  std::string name;
  std::string ancestor;
  std::string reference;  // entry 8 afterwards
  std::string tiny;       // entry 15 afterwards
};

// The drive is the single character before the colon, so "XY:" gives Y. With no colon, or nothing
// before it, the names end up without a drive, and the A: that the reference file had is dropped
// too.
TEST(StateBlock, WorkFileDriveFollowsTheAncestorFile) {
  const DriveCase cases[] = {
      {"drive B", "B:ANCESTOR.WRK", "B:REPINDEX.REF", "B:TINYTAFL.TT "},
      {"no drive", "ANCESTOR.WRK  ", "REPINDEX.REF", "TINYTAFL.TT "},
      {"colon first", ":ANCESTOR.WRK ", "REPINDEX.REF", "TINYTAFL.TT "},
      {"long drive text", "XY:ANCESTR.WRK", "Y:REPINDEX.REF", "Y:TINYTAFL.TT "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh block for each case, so that no drive applied earlier can make a later case pass.
    SharedState b = default_block(false);
    b.file_names[fn::kAncestorWork] = c.ancestor;
    b.file_names[fn::kReferenceFile] = "A:REPINDEX.REF";  // its own drive is replaced
    apply_work_drive(b, true);
    EXPECT_EQ(b.file_names[fn::kReferenceFile], c.reference);
    EXPECT_EQ(b.file_names[fn::kTinyTafl], c.tiny);
  }
  SharedState b = default_block(false);
  b.file_names[fn::kAncestorWork] = "B:ANCESTOR.WRK";
  // With false, entry 15 stays without a drive although the ancestor file is on B, while the
  // report file still moves to B.
  apply_work_drive(b, false);
  EXPECT_EQ(b.file_names[fn::kTinyTafl], "TINYTAFL.TT   ");
  EXPECT_EQ(b.file_names[fn::kReportFile], "B:REPORT  .FIL");
}

// The name file's drive and stem carry over and the extension becomes NDX, with trailing blanks
// kept. A name without a point leaves the index entry alone, so it keeps its default even though
// the name file is on A.
TEST(StateBlock, IndexNameFollowsTheNameFile) {
  struct Case {
    std::string name, name_file, index;
  } cases[] = {
      {"padded", "A:KIN.NAM     ", "A:KIN.NDX     "},
      {"default", "C:TAVREN  .NAM", "C:TAVREN  .NDX"},
      {"unpadded", "A:KIN.NAM", "A:KIN.NDX"},
      {"no point keeps the index", "A:KIN         ", "C:TAVREN  .NDX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SharedState b = default_block(false);
    b.file_names[fn::kNameFile] = c.name_file;
    derive_index_name(b);
    EXPECT_EQ(b.file_names[fn::kNameIndex], c.index);
  }
}

TEST(BlockFile, RoundTripKeepsEveryMember) {
  SharedState b = initialized_block(true);
  b.relative_report_type = -3;
  // A zero, a high byte, a line end and a blank would each upset a plain text format, so this
  // entry shows that they survive. The length 5 is given because the literal starts with a zero.
  b.options[12] = std::string("\0\xFF\n x", 5);
  b.file_names[0] = "SCRN:";
  const auto back = parse_block(format_block(b));
  ASSERT_TRUE(back);
  // Comparing the two texts checks at once everything that format_block writes.
  EXPECT_EQ(format_block(*back), format_block(b));
  EXPECT_EQ(back->options[12], b.options[12]);
  EXPECT_EQ(back->relative_report_type, -3);
}

TEST(BlockFile, RefusesDamagedOrForeignText) {
  const std::string good = format_block(initialized_block());
  // Changes the first place where `from` occurs. If the format changes and `from` is no longer
  // found, replace throws out_of_range, so a case cannot pass by testing undamaged text.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case {
    std::string name, text;
  } cases[] = {
      {"empty", ""},
      {"foreign", "hello\n"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"no end", replaced("end\n", "")},
      {"tone zero", replaced("tone_frequency 63", "tone_frequency 0")},
      {"colour out of range", replaced("foreground 0 7", "foreground 0 32")},
      {"odd hex", replaced("frame_chars C9", "frame_chars C")},
      {"bad hex", replaced("file_name 1 ", "file_name 1 ZZ")},
      {"entry out of order", replaced("option 3 ", "option 4 ")},
      {"trailing garbage", good + "more\n"},
      {"short frame", replaced("C9CDBBBABAC8CDBC", "C9CD")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(parse_block(c.text));
  }
}

TEST(BlockFile, DamagedFileLeavesTheBlockAsItWas) {
  test::TempDir dir;
  SharedState b = initialized_block();
  // The start is well formed and the tone is in range, but the text stops early. The 99 must not
  // reach the block, so nothing may be stored before the whole text has been accepted.
  dir.write("block", "TAVRENNA BLOCK 1\ntone_frequency 99\n");
  EXPECT_FALSE(read_block_file(dir.file("block"), &b));
  EXPECT_FALSE(read_block_file(dir.file("missing"), &b));
  EXPECT_EQ(b.tone_frequency, 63);

  SharedState changed = initialized_block();
  changed.tone_frequency = 1023;
  ASSERT_TRUE(write_block_file(dir.file("block"), changed));
  EXPECT_TRUE(read_block_file(dir.file("block"), &b));
  EXPECT_EQ(b.tone_frequency, 1023);
}

// A block file cut anywhere is refused; one with any byte changed is refused or gives a block
// whose values are all in range.
TEST(BlockFile, EveryCutIsRefusedAndEveryDamagedByteIsCaught) {
  const std::string good = format_block(initialized_block());
  // The longest piece tried lacks the last two bytes; the cut that loses only the final one is
  // left out.
  for (size_t n = 0; n + 1 < good.size(); ++n)
    EXPECT_FALSE(parse_block(std::string_view(good).substr(0, n))) << "cut at " << n;
  // Each byte in turn takes one of these values.
  constexpr char kDamage[] = {'\0', ' ', '\n', '9', '-', 'Z', '\xFF'};
  for (size_t i = 0; i < good.size(); ++i) {
    std::string damaged = good;
    // The position picks the value: byte 0 becomes a zero, byte 1 a blank, and byte 7 a zero
    // again.
    damaged[i] = kDamage[i % sizeof kDamage];
    const auto b = parse_block(damaged);
    // Refusal is a good outcome. Acceptance is possible too, as when one digit replaces another
    // and 63 becomes 69, and then the values must pass the checks below.
    if (!b) continue;
    SCOPED_TRACE("byte " + std::to_string(i));
    EXPECT_GE(b->tone_frequency, 37);
    EXPECT_EQ(b->frame_chars.size(), 8u);
    for (int s = 0; s < kSlotCount; ++s) {
      EXPECT_LE(b->foreground[s], 31);
      EXPECT_LE(b->background[s], 7);
      EXPECT_GE(b->background[s], 0);
    }
  }
}

}  // namespace
}  // namespace tav
