#include "common/report/name_index.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/database/builder.h"
#include "common/frame/state_block.h"
#include "common/platform/fault_host.h"
#include "common/platform/script_console.h"
#include "common/report/name_index_writer.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

// raw_index stores these six values in bytes 2 to 7 of the header. kOtherStamp differs in the last
// one, so a comparison that stopped after five would miss the mismatch.
constexpr db::Stamp kStamp = {1, 2, 3, 4, 5, 6};
constexpr db::Stamp kOtherStamp = {1, 2, 3, 4, 5, 7};
// Padded with blanks as the settings block holds it; the blanks vanish on disk, where the tests
// look for TAVREN.NDX.
constexpr char kIndex[] = "TAVREN  .NDX  ";

struct World {
  explicit World(std::string_view script = "") : console(script) {
    block.file_names[fn::kNameIndex] = kIndex;
  }
  // Line 25 from `column` (trailing blanks dropped), now or at the first key read.
  std::string line25(int column) const { return trimmed(console.screen().row_text(25), column); }
  std::string line25_at_key(int column) const {
    if (console.snapshots().empty()) return "<no snapshot>";
    const std::string& snap = console.snapshots()[0];
    size_t start = 0;
    for (int r = 1; r < 25; ++r) start = snap.find('\n', start) + 1;
    return trimmed(snap.substr(start, snap.find('\n', start) - start), column);
  }
  // Columns count from 1. On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so
  // the result is empty; the random-bytes test relies on that to tell a message from none.
  static std::string trimmed(const std::string& row, int column) {
    std::string s = row.substr(static_cast<size_t>(column - 1));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }

  test::TempDir dir;
  SharedState block = initialized_block();
  ScriptConsole console;
  FaultHost host;
  // Has to stay declared after block, console and host, since members are initialised in
  // declaration order and this one is built from those three.
  Context ctx{block, console, host};
};

// Stores the IDs as given, zeros, negatives and repeats included, so a test can feed the loader
// bad entries. A failed ASSERT leaves this helper but not the calling test.
void write_index(const std::vector<int16_t>& ids, const db::Stamp& stamp = kStamp) {
  ASSERT_TRUE(
      write_name_index(host(), initialized_block(), kIndex, stamp, DateTime{2026, 12, 20}, ids)
          .ok());
}

// A header of length `h` (byte 1 = h | flag) with entries placed where the reader finds them.
std::string raw_index(int h, uint8_t flag, const std::vector<int16_t>& ids) {
  std::string bytes(static_cast<size_t>(name_index::entry_offset(h, 1)), '\0');
  // The stamp and the count reach up to byte 13, which a short h would not cover, so the buffer is
  // first made large enough. The later resize cuts it back to the entry offset; with h = 12 the
  // first entry then lands on the count field.
  if (bytes.size() < 28) bytes.resize(28, '\0');
  bytes[0] = 'X';
  bytes[1] = static_cast<char>(h | flag);
  for (int i = 0; i < 6; ++i) bytes[2 + i] = static_cast<char>(kStamp[i]);
  bytes[12] = static_cast<char>(ids.size() & 0xFF);
  bytes[13] = static_cast<char>(ids.size() >> 8);
  bytes.resize(static_cast<size_t>(name_index::entry_offset(h, 1)));
  // IDs are 16-bit two's complement, low byte first: 2 becomes 02 00 and -3 would become FD FF.
  for (int16_t id : ids) {
    bytes.push_back(static_cast<char>(id & 0xFF));
    bytes.push_back(static_cast<char>((id >> 8) & 0xFF));
  }
  return bytes;
}

// An odd length lies midway between two even offsets, and the expected one is the form 4k + 2: 15
// gives 14, 17 and 19 give 18, 21 gives 22. Plain rounding up or down would fail here. Entry 4
// stands 6 bytes after entry 1 for odd lengths too, so the rounding must not vary with the entry
// number.
TEST(NameIndex, EntryOffsetsFollowTheHeaderLength) {
  struct Case {
    std::string name;
    int h;
    long first;
  } cases[] = {
      {"the written header", 28, 28},
      {"an even header", 20, 20},
      {"14 bytes", 14, 14},
      {"15 rounds down to even", 15, 14},
      {"17 rounds up to even", 17, 18},
      {"19 rounds down to even", 19, 18},
      {"21 rounds up to even", 21, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(name_index::entry_offset(c.h, 1), c.first);
    EXPECT_EQ(name_index::entry_offset(c.h, 4), c.first + 6);
  }
}

// Case and trailing blanks do not count: SMITH, smith and the unpadded Smith share one surname,
// ordered ann, Anna, John, John Henry. Persons 2 and 5 have equal names and fall back to their
// IDs, and the blank surname comes first.
TEST(NameIndex, OrderIsSurnameThenGivenNamesThenId) {
  const IndexPerson persons[] = {
      {1, "Smithe              ", "Ann"},  {2, "Smith               ", "John"},
      {3, "smith               ", "Anna"}, {4, "Adams               ", "Zoe"},
      {5, "Smith               ", "John"}, {6, "                    ", "Nobody"},
      {7, "SMITH               ", "ann"},  {8, "Smith", "John Henry"},
  };
  const std::vector<int16_t> expected = {6, 4, 7, 3, 2, 5, 8, 1};
  EXPECT_EQ(index_order(persons), expected);
}

TEST(NameIndex, WrittenIndexLoadsInItsOrder) {
  World w;
  write_index({3, 1, 2});
  const std::string file = w.dir.read("TAVREN.NDX");
  ASSERT_EQ(file.size(), 28u + 6u);
  EXPECT_EQ(file[0], 'X');
  EXPECT_EQ(file[1], 28);
  EXPECT_EQ(file.substr(2, 6), std::string("\1\2\3\4\5\6"));
  EXPECT_EQ(file[12], 3);

  IndexSequence seq;
  const IndexLoadResult r = load_index_sequence(w.ctx, kStamp, 3, &seq);
  EXPECT_EQ(r.result, IndexLoad::kLoaded);
  EXPECT_EQ(seq, (IndexSequence{3, 1, 2}));
  EXPECT_EQ(w.line25(30), "Building INDEX Table");
  EXPECT_EQ(w.console.tone_count(), 0);
}

// The flag bit must be masked off before byte 1 is used as a length: 40 with 0x80 reads as 168,
// far past the end of this file. H 17 also leaves an unused byte, as its entries start at 18.
TEST(NameIndex, OtherHeaderLengthsAndTheFlagBit) {
  struct Case {
    std::string name;
    int h;
    uint8_t flag;
  } cases[] = {{"H 14", 14, 0}, {"H 15", 15, 0}, {"H 17", 17, 0x80}, {"H 40 flagged", 40, 0x80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.dir.write("TAVREN.NDX", raw_index(c.h, c.flag, {2, 1}));
    IndexSequence seq;
    EXPECT_EQ(load_index_sequence(w.ctx, kStamp, 2, &seq).result, IndexLoad::kLoaded);
    EXPECT_EQ(seq, (IndexSequence{2, 1}));
  }
}

constexpr char kNoFile[] = "<no file>";

struct RefusalCase {
  std::string name;
  std::string file;  // kNoFile: no index file
  db::Stamp stamp;
  std::string message;
  // Where the message starts, counted from 1. Text to the left of this column is cut off before
  // the comparison.
  int column;
  int tones;
};

// The truncated files end at telling places: 13 bytes hold the low byte of the count but not the
// high one, and 30 bytes hold the first of two entries. Of these refusals, the missing file is the
// one that sounds the tone.
TEST(NameIndex, ForeignDamagedOrMissingIndexesAreRefused) {
  std::string not_x = raw_index(28, 0, {1, 2});
  not_x[0] = 'W';
  const RefusalCase cases[] = {
      {"no index file", kNoFile, kStamp, "Unable to Open File TAVREN  .NDX  ...", 23, 1},
      {"another database", raw_index(28, 0, {1, 2}), kOtherStamp, "Unmatched NAME & INDEX Files...",
       25, 0},
      {"not an index", not_x, kStamp, "Invalid INDEX File...", 30, 0},
      {"empty file", "", kStamp, "Invalid INDEX File...", 30, 0},
      {"only the letter", std::string(1, 'X'), kStamp, "Invalid INDEX File...", 30, 0},
      {"ends before the entry count", raw_index(28, 0, {1, 2}).substr(0, 13), kStamp,
       "Invalid INDEX File...", 30, 0},
      {"a selection file", std::string("W\x05") + std::string(99, '\0'), kStamp,
       "Invalid INDEX File...", 30, 0},
      {"entries cut short", raw_index(28, 0, {1, 2}).substr(0, 30), kStamp, "Invalid INDEX File...",
       30, 0},
      {"entries over the header", raw_index(12, 0, {1, 2}), kStamp, "Invalid INDEX File...", 30, 0},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w("SNAP ENTER");
    if (c.file != kNoFile) w.dir.write("TAVREN.NDX", c.file);
    // A marker value: a failed load must leave the caller's sequence untouched.
    IndexSequence seq = {9};
    const IndexLoadResult r = load_index_sequence(w.ctx, c.stamp, 2, &seq);
    EXPECT_EQ(r.result, IndexLoad::kFailed);
    EXPECT_EQ(r.key, char_key(keys::kEnter));
    EXPECT_EQ(seq, IndexSequence{9});
    EXPECT_EQ(w.line25_at_key(c.column), c.message);
    EXPECT_EQ(w.console.tone_count(), c.tones);
  }
}

// Random bytes, alone or behind a header of this database, never crash the reader: each
// load either gives IDs of the database or fails after a message and a key.
TEST(NameIndex, RandomBytesGiveAMessageOrIdsOfTheDatabase) {
  // A fixed seed, so a failing round can be repeated.
  std::mt19937 random(20261220);
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE(round);
    std::string file(random() % 120, '\0');
    for (char& c : file) c = static_cast<char>(random());
    // With no IDs the header ends at the entry offset, so the random bytes behind it are read as
    // entries. Odd rounds stay pure noise.
    if (round % 2 == 0) file = raw_index(14 + static_cast<int>(random() % 100), 0, {}) + file;
    // Counts of 0 to 39 lie on either side of the 30 persons, so these rounds can get past the
    // count checks and reach the entries.
    if (round % 4 == 0 && file.size() > 13) file[12] = static_cast<char>(random() % 40);
    if (round % 4 == 0 && file.size() > 13) file[13] = 0;
    World w("SNAP \"y\" SNAP ENTER");  // goes on past the incomplete-index question
    w.dir.write("TAVREN.NDX", file);
    IndexSequence seq;
    const IndexLoadResult r = load_index_sequence(w.ctx, kStamp, 30, &seq);
    if (r.result == IndexLoad::kLoaded) {
      std::vector<bool> seen(31, false);
      for (int16_t id : seq) {
        // ASSERT rather than EXPECT, because the ID is used as a subscript of seen right
        // afterwards.
        ASSERT_TRUE(id >= 1 && id <= 30) << id;
        EXPECT_FALSE(seen[static_cast<size_t>(id)]) << id;
        seen[static_cast<size_t>(id)] = true;
      }
    } else {
      EXPECT_NE(w.line25_at_key(1), "");
    }
  }
}

struct IncompleteCase {
  std::string name;
  std::string key;
  IndexLoad result;
};

// Two entries against five persons raise the question. Y in either case accepts the short list;
// the other keys tried decline, leave the sequence empty and are handed back in r.key.
TEST(NameIndex, IncompleteIndexAsksWhetherToGoOn) {
  const IncompleteCase cases[] = {
      {"lower-case y goes on", "\"y\"", IndexLoad::kLoaded},
      {"Y goes on", "\"Y\"", IndexLoad::kLoaded},
      {"N declines", "\"N\"", IndexLoad::kDeclined},
      {"Escape declines", "ESC", IndexLoad::kDeclined},
  };
  for (const IncompleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w("SNAP " + c.key);
    write_index({4, 2});  // the database holds 5 persons
    IndexSequence seq;
    const IndexLoadResult r = load_index_sequence(w.ctx, kStamp, 5, &seq);
    EXPECT_EQ(w.line25_at_key(20), "INDEX File is incomplete...Continue (Y/N)?");
    EXPECT_EQ(w.console.tone_count(), 1);
    EXPECT_EQ(r.result, c.result);
    if (c.result == IndexLoad::kLoaded) {
      EXPECT_EQ(seq, (IndexSequence{4, 2}));  // only the persons of the index
    } else {
      EXPECT_TRUE(seq.empty());
      EXPECT_EQ(r.key, c.key == "ESC" ? char_key(keys::kEscape) : char_key('N'));
    }
  }
}

// With three persons, 0, 7 and -3 name nobody, and the second 2 and second 1 are repeats. The
// first occurrence keeps its place, which leaves 2, 1, 3. The script holds no key, so the load has
// to finish without a question.
TEST(NameIndex, EntriesThatNameNoPersonOrARepeatAreLeftOut) {
  World w;
  write_index({2, 0, 7, -3, 1, 2, 3, 1});
  IndexSequence seq;
  EXPECT_EQ(load_index_sequence(w.ctx, kStamp, 3, &seq).result, IndexLoad::kLoaded);
  EXPECT_EQ(seq, (IndexSequence{2, 1, 3}));
}

// A small database whose alphabetical order differs from its ID order.
db::DatabaseBuilder family() {
  db::DatabaseBuilder b;
  b.person("Smith", "John", 'M');  // 1
  b.person("Brown", "Mary", 'F');  // 2
  b.person("smith", "Ann", 'F');   // 3
  b.person("Smith", "John", 'M');  // 4
  b.person("", "Foundling", 'U');  // 5
  b.set_stamp(kStamp);
  return b;
}

TEST(NameIndexWriter, IndexOfADatabaseLoadsInNameOrder) {
  World w;
  db::DatabaseBuilder b = family();
  ASSERT_TRUE(b.write(w.host, db::DbFileNames{}).ok());
  int persons = 0;
  // The stamp is not passed in, so the later load with kStamp also shows that it was carried over
  // from the name file.
  ASSERT_TRUE(build_name_index(w.host, initialized_block(), "C:TAVREN  .NAM", kIndex,
                               DateTime{2026, 12, 20}, &persons)
                  .ok());
  EXPECT_EQ(persons, 5);
  IndexSequence seq;
  ASSERT_EQ(load_index_sequence(w.ctx, kStamp, 5, &seq).result, IndexLoad::kLoaded);
  EXPECT_EQ(seq, (IndexSequence{5, 2, 3, 1, 4}));
}

TEST(NameIndexWriter, DamagedNameFilesAreNotIndexed) {
  struct Case {
    std::string name;
    int letter;
    int count;  // COUNT written into the header
    int number;
  } cases[] = {
      {"not a name file", 'A', 5, kErrNotANameFile},
      {"COUNT beyond the records", 'N', 9, kErrNotANameFile},
      {"negative COUNT", 'N', -1, kErrNotANameFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    db::DatabaseBuilder b = family();
    b.finish();
    b.name_header().set_letter(static_cast<char>(c.letter));
    // Overrides the true count of 5 after finish() and before write(), so that the damaged header
    // is what reaches the disk.
    b.name_header().set_COUNT(c.count);
    ASSERT_TRUE(b.write(w.host, db::DbFileNames{}).ok());
    // Starts at -1 to show that a failed build sets the count to 0 itself.
    int persons = -1;
    EXPECT_EQ(build_name_index(w.host, initialized_block(), "C:TAVREN  .NAM", kIndex, DateTime{},
                               &persons)
                  .number(),
              c.number);
    EXPECT_EQ(persons, 0);
    EXPECT_FALSE(w.dir.exists("TAVREN.NDX"));
  }
  // A fresh folder without a database: the missing name file has its own error number.
  World w;
  int persons = -1;
  EXPECT_EQ(
      build_name_index(w.host, initialized_block(), "C:TAVREN  .NAM", kIndex, DateTime{}, &persons)
          .number(),
      kErrFileNotFound);
}

TEST(NameIndexWriter, FailedWriteKeepsTheOldIndex) {
  World w;
  write_index({3, 1, 2});
  const std::string before = w.dir.read("TAVREN.NDX");
  // The new index is first written under the name with a tilde, so a full disk hits that copy. The
  // old index must survive and the partial copy must be gone.
  w.host.fail_writes(std::string(kIndex) + "~", kErrDiskFull);
  const int16_t ids[] = {1, 2, 3, 4};
  EXPECT_EQ(write_name_index(w.host, initialized_block(), kIndex, kStamp, DateTime{}, ids).number(),
            kErrDiskFull);
  EXPECT_EQ(w.dir.read("TAVREN.NDX"), before);
  EXPECT_FALSE(w.dir.exists("TAVREN.NDX~"));
}

// The command itself, as a user runs it in the database's folder.
TEST(NameIndexWriter, TavindexCommandWritesTheSuitesIndex) {
  const std::string tool = std::string(TAV_BINARY_DIR) + "/tavindex";
  if (!std::ifstream(tool).good()) GTEST_SKIP() << "tavindex is not built";
  World w;
  ASSERT_TRUE(family().write(w.host, db::DbFileNames{}).ok());
  // The shell redirects into the current folder, which is the one w.dir reads; on failure the
  // command's own output becomes the test message.
  ASSERT_EQ(std::system((tool + " > tavindex.out 2>&1").c_str()), 0) << w.dir.read("tavindex.out");
  EXPECT_NE(w.dir.read("tavindex.out").find("5 persons indexed"), std::string::npos);
  w.block.file_names[fn::kNameIndex] = "C:TAVREN  .NDX";
  IndexSequence seq;
  ASSERT_EQ(load_index_sequence(w.ctx, kStamp, 5, &seq).result, IndexLoad::kLoaded);
  EXPECT_EQ(seq, (IndexSequence{5, 2, 3, 1, 4}));
  // The redirection truncates tavindex.out, so the text checked next comes from this second run.
  EXPECT_NE(std::system((tool + " MISSING.NAM > tavindex.out 2>&1").c_str()), 0);
  EXPECT_NE(w.dir.read("tavindex.out").find("cannot read MISSING.NAM"), std::string::npos);
}

}  // namespace
}  // namespace tav
