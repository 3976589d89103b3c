#include "common/report/selection_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "common/frame/state_block.h"
#include "common/platform/fault_host.h"
#include "common/platform/script_console.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

constexpr db::Stamp kStamp = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
constexpr db::Stamp kOtherStamp = {0x11, 0x22, 0x33, 0x44, 0x55, 0x67};
constexpr char kFile[] = "SELECT.WRK";  // entry 9 "SELECT  .WRK  " without its blanks

// One program's world: a temporary current folder, a filled block, the script console.
struct World {
  explicit World(std::string_view script = "") : console(script) {
    // The fixed clock is what makes the date words in the header and the "03:04:05" in the
    // messages predictable.
    host.set_clock(DateTime{2026, 12, 20, 3, 4, 5});
    block.file_names[fn::kSelectionSet] = "SELECT  .WRK  ";
  }
  std::string line25() const { return console.screen().row_text(25); }
  // Line 25 as it stood when the program read its first key.
  std::string line25_at_first_key() const {
    // A program that never reached a SNAP gives "" here, so the comparison fails instead of
    // indexing an empty list.
    return console.snapshots().empty() ? "" : snapshot_row(console.snapshots()[0], 25);
  }
  // Rows count from 1 and are divided by line ends: row 25 starts after the 24th. If no line end
  // follows the row, the length is huge and substr stops at the end of the text.
  static std::string snapshot_row(const std::string& snap, int row) {
    size_t start = 0;
    for (int r = 1; r < row; ++r) start = snap.find('\n', start) + 1;
    return snap.substr(start, snap.find('\n', start) - start);
  }

  test::TempDir dir;
  SharedState block = initialized_block();
  ScriptConsole console;
  FaultHost host;
  // Members are initialized in the order of declaration, so ctx has to stay below the block,
  // console and host it is built from.
  Context ctx{block, console, host};
};

// Line 25 text from `column`, without the blanks that clear the rest of the line.
std::string at(const std::string& row, int column) {
  std::string s = row.substr(static_cast<size_t>(column - 1));
  // On an all-blank rest find_last_not_of gives npos, and npos + 1 is 0, so the result is "". The
  // check for a cleared line relies on this.
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Entry i holds i itself when the ID is in the set and 0 when it is not; entry 0 stays 0. No ID
// may exceed `highest`, the last index.
IdTable table_of(int highest, std::initializer_list<int> in_set) {
  IdTable t(static_cast<size_t>(highest) + 1, 0);
  for (int id : in_set) t[static_cast<size_t>(id)] = static_cast<int16_t>(id);
  return t;
}

// The cast keeps bytes above 127 from turning negative where char is signed; at() throws if the
// file is shorter than expected.
uint8_t byte_at(const std::string& file, size_t offset) {
  return static_cast<uint8_t>(file.at(offset));
}
// Words are stored low byte first: 2026 is EA 07, read as 0xEA | 0x07 << 8. The cast to 16 bits
// restores the sign, so FF FF reads as -1.
int word_at(const std::string& file, size_t offset) {
  return static_cast<int16_t>(byte_at(file, offset) | (byte_at(file, offset + 1) << 8));
}
// Offset in the file of the byte of `id`, written with first-record offset 0: IDs 1 to 100
// at positions 1 to 100 of record 2, IDs 101 to 200 in record 3, ...
size_t id_offset(int id) {
  // The 1 skips the header record. For ID 199, 198 / 100 is 1 and 198 % 100 is 98, which gives 101
  // * 2 + 98 = 300; for ID 200 the remainder is 99, still in the same record.
  return static_cast<size_t>(selection::kRecordLength) * (1 + (id - 1) / 100) + (id - 1) % 100;
}

TEST(SelectionSet, SavedSetOf250PersonsTakesThreeDataRecords) {
  World w;
  IdTable table = table_of(250, {3, 100, 199, 250});
  table[7] = -4;  // printed earlier in this run: not saved
  ASSERT_TRUE(save_selection_set(w.ctx, kStamp, 250, table));

  const std::string file = w.dir.read(kFile);
  ASSERT_EQ(file.size(), 4u * selection::kRecordLength);
  EXPECT_EQ(file[0], 'W');
  EXPECT_EQ(byte_at(file, 1), 5);
  EXPECT_EQ(file.substr(2, 6), std::string("\x11\x22\x33\x44\x55\x66"));
  EXPECT_EQ(word_at(file, 8), 2026);
  // Month and day share one word as month * 100 + day: 12 * 100 + 20.
  EXPECT_EQ(word_at(file, 10), 1220);
  EXPECT_EQ(byte_at(file, 12), 0);
  EXPECT_EQ(word_at(file, 13), 250);  // ID count: the highest person ID
  // The number of selected persons, 4, without the negative entry of ID 7. The same number is
  // expected again at offset 21, followed by the lowest and the highest selected ID.
  EXPECT_EQ(word_at(file, 15), 4);
  EXPECT_EQ(byte_at(file, 17), 1);
  EXPECT_EQ(byte_at(file, 18), 0);
  EXPECT_EQ(word_at(file, 19), 0);
  EXPECT_EQ(word_at(file, 21), 4);
  EXPECT_EQ(word_at(file, 23), 3);
  EXPECT_EQ(word_at(file, 25), 250);
  // ID 250 is position 50 of the third data record (record 4 of the file); ID 100 the last
  // used position of the first, ID 3 its position 3, ID 199 position 99 of the second.
  EXPECT_EQ(byte_at(file, 3 * 101 + 49), 1);
  EXPECT_EQ(byte_at(file, 1 * 101 + 99), 1);
  EXPECT_EQ(byte_at(file, 1 * 101 + 2), 1);
  EXPECT_EQ(byte_at(file, 2 * 101 + 98), 1);
  EXPECT_EQ(id_offset(199), 2u * 101 + 98);
  EXPECT_EQ(byte_at(file, id_offset(7)), 0);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(byte_at(file, r * 101 + 100), 0);  // position 101
  // Counting the nonzero bytes behind the header proves that nothing but the four expected bytes
  // is set, which the single checks above cannot show.
  int ones = 0;
  for (size_t i = 101; i < file.size(); ++i) ones += file[i] != 0;
  EXPECT_EQ(ones, 4);
  // The number in the message counts data records, not persons: here 3 records hold 4 persons.
  EXPECT_EQ(at(w.line25(), 21), "Selection set # 3 written at 03:04:05");
}

// The cases sit on both sides of a record boundary. ID 100 takes the last used position of the
// first data record (101 + 99), while ID 101 opens a second one (202 + 0), and the file grows by a
// whole record.
TEST(SelectionSet, DataRecordsHoldOneHundredIdsEach) {
  struct Case {
    std::string name;
    int highest;  // the highest person ID, the only ID in the set
    int records;  // data records written
    size_t offset;
  } cases[] = {
      {"99 persons", 99, 1, 101 + 98},   {"100 persons", 100, 1, 101 + 99},
      {"101 persons", 101, 2, 202 + 0},  {"200 persons", 200, 2, 202 + 99},
      {"250 persons", 250, 3, 303 + 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    ASSERT_TRUE(save_selection_set(w.ctx, kStamp, c.highest, table_of(c.highest, {c.highest})));
    const std::string file = w.dir.read(kFile);
    ASSERT_EQ(file.size(), static_cast<size_t>(1 + c.records) * selection::kRecordLength);
    EXPECT_EQ(byte_at(file, c.offset), 1);
    EXPECT_EQ(std::count(file.begin() + 101, file.end(), '\1'), 1);
    const std::string records = " " + std::to_string(c.records) + " ";
    EXPECT_EQ(at(w.line25(), 21), "Selection set #" + records + "written at 03:04:05");
    SelectionSet set;
    ASSERT_TRUE(load_selection_set(w.ctx, kStamp, c.highest, &set));
    EXPECT_EQ(set.size, 1);
    EXPECT_EQ(set.lowest, c.highest);
    EXPECT_EQ(set.table[static_cast<size_t>(c.highest)], c.highest);
    EXPECT_EQ(at(w.line25(), 22), "Selection Set #" + records + "Loaded at 03:04:05");
  }
}

// The file's size follows the highest ID, not the number selected: an empty set over 99 persons
// still has one full data record, all zero.
TEST(SelectionSet, EmptyListWritesOnlyZeroBytes) {
  World w;
  ASSERT_TRUE(save_selection_set(w.ctx, kStamp, 99, table_of(99, {})));
  const std::string file = w.dir.read(kFile);
  ASSERT_EQ(file.size(), 2u * selection::kRecordLength);
  EXPECT_EQ(word_at(file, 15), 0);
  EXPECT_EQ(word_at(file, 21), 0);
  EXPECT_EQ(word_at(file, 23), 0);
  EXPECT_EQ(word_at(file, 25), 0);
  EXPECT_EQ(file.substr(101), std::string(101, '\0'));
}

// `message` and `column` are read only where `loads` is false, so the loading cases may leave
// column 0, which at() could not take.
struct LoadCase {
  std::string name;
  db::Stamp stamp;
  int highest;  // of the name file when loading
  bool loads;
  std::string message;  // line 25 at the key, from its column
  int column;
};

// The database may have grown since the set was saved (260 against 250) but must not have fewer
// persons than the set covers (240). The foreign stamp differs in its last byte alone, so a
// comparison that stops early would fail here.
TEST(SelectionSet, LoadChecksStampAndCount) {
  const LoadCase cases[] = {
      {"same database", kStamp, 250, true, "", 0},
      {"persons added since", kStamp, 260, true, "", 0},
      {"persons fewer than the set covers", kStamp, 240, false,
       "Unmatched NAME & Select Work Files...", 21},
      {"another database", kOtherStamp, 250, false, "Unmatched NAME & Select Work Files...", 21},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A load that works asks for no key, hence the empty script: an unexpected message would end
    // it with an exception.
    World w(c.loads ? "" : "SNAP ENTER");
    ASSERT_TRUE(save_selection_set(w.ctx, kStamp, 250, table_of(250, {3, 100, 250})));
    SelectionSet set;
    ASSERT_EQ(load_selection_set(w.ctx, c.stamp, c.highest, &set), c.loads);
    if (!c.loads) {
      ASSERT_EQ(w.console.snapshots().size(), 1u);
      EXPECT_EQ(at(w.line25_at_first_key(), c.column), c.message);
      EXPECT_EQ(at(w.line25(), 1), "");  // cleared after the key
      continue;
    }
    // The table is sized for the persons there are now, not for those saved: with 260 it has 261
    // entries, and the IDs 251 to 260 are not selected.
    EXPECT_EQ(set.table.size(), static_cast<size_t>(c.highest) + 1);
    EXPECT_EQ(set.size, 3);
    EXPECT_EQ(set.lowest, 3);
    EXPECT_EQ(set.highest, 250);
    EXPECT_EQ(set.table[3], 3);
    EXPECT_EQ(set.table[100], 100);
    EXPECT_EQ(set.table[250], 250);
    EXPECT_EQ(set.table[99], 0);
    for (int id = 251; id <= c.highest; ++id) EXPECT_EQ(set.table[static_cast<size_t>(id)], 0);
    EXPECT_EQ(at(w.line25(), 22), "Selection Set # 3 Loaded at 03:04:05");
  }
}

// An empty set is a successful load, told apart from a refused one by the result alone; lowest and
// highest are then 0.
TEST(SelectionSet, EmptySetLoadsWithLowestZero) {
  World w;
  ASSERT_TRUE(save_selection_set(w.ctx, kStamp, 120, table_of(120, {})));
  SelectionSet set;
  ASSERT_TRUE(load_selection_set(w.ctx, kStamp, 120, &set));
  EXPECT_EQ(set.size, 0);
  EXPECT_EQ(set.lowest, 0);
  EXPECT_EQ(set.highest, 0);
}

struct DamageCase {
  std::string name;
  std::string file;  // written as the selection file; empty: no file at all
  std::string message;
  int column;
};

TEST(SelectionSet, DamagedOrMissingFilesAreRefused) {
  std::string good;
  {
    // This World ends with the block, before the loop sets up its own; the intact file lives on in
    // `good`. It has 404 bytes, so cutting it at 303 drops the last data record and cutting it at
    // 40 ends inside the header.
    World w;
    ASSERT_TRUE(save_selection_set(w.ctx, kStamp, 250, table_of(250, {3, 250})));
    good = w.dir.read(kFile);
  }
  std::string not_w = good;
  not_w[0] = 'X';
  std::string wrong_mark = good;
  wrong_mark[1] = 6;
  std::string far_offset = good;
  far_offset[12] = static_cast<char>(200);
  const DamageCase cases[] = {
      {"no file", "", "Unable to open file SELECT  .WRK  ...", 25},
      {"not a W", not_w, "Invalid SELECT Work File...", 27},
      {"wrong format mark", wrong_mark, "Invalid SELECT Work File...", 27},
      {"header only", good.substr(0, 101), "Invalid SELECT Work File...", 27},
      {"last data record missing", good.substr(0, 303), "Invalid SELECT Work File...", 27},
      {"short header", good.substr(0, 40), "Invalid SELECT Work File...", 27},
      {"first-record offset past the end", far_offset, "Invalid SELECT Work File...", 27},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w("SNAP ENTER");
    if (!c.file.empty()) w.dir.write(kFile, c.file);
    SelectionSet set;
    // A marker value: it must survive, because a refused load may not change the caller's set.
    set.size = 77;
    EXPECT_FALSE(load_selection_set(w.ctx, kStamp, 250, &set));
    EXPECT_EQ(set.size, 77);  // untouched
    EXPECT_EQ(at(w.line25_at_first_key(), c.column), c.message);
  }
}

// Random bytes, alone or behind a valid header, never crash the loader: it either fails
// after a message and a key, or gives a set whose counts agree with its table.
TEST(SelectionSet, RandomBytesGiveAMessageOrAConsistentSet) {
  std::string header;
  {
    World w;
    ASSERT_TRUE(save_selection_set(w.ctx, kStamp, 250, table_of(250, {})));
    header = w.dir.read(kFile).substr(0, selection::kRecordLength);
  }
  // The fixed seed gives the same files in each run, so a failing round can be repeated by its
  // number.
  std::mt19937 random(1220);
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE(round);
    std::string file(random() % 700, '\0');
    for (char& c : file) c = static_cast<char>(random());
    // Even rounds put a valid header before the noise so that the loader gets as far as the data.
    // The ID count stays within the 250 persons passed to the load, since a larger one would be
    // refused as unmatched.
    if (round % 2 == 0) {
      std::string h = header;
      h[12] = static_cast<char>(random() % 4);    // first-record offset
      h[13] = static_cast<char>(random() % 251);  // ID count, low byte
      h[14] = 0;
      file = h + file;
    }
    World w("SNAP ENTER");
    w.dir.write(kFile, file);
    SelectionSet set;
    if (!load_selection_set(w.ctx, kStamp, 250, &set)) {
      EXPECT_NE(at(w.line25_at_first_key(), 1), "");
      continue;
    }
    ASSERT_EQ(set.table.size(), 251u);
    int size = 0, lowest = 0, highest = 0;
    for (int id = 1; id <= 250; ++id) {
      const int16_t e = set.table[static_cast<size_t>(id)];
      // An entry must be 0 or its own ID, whatever byte stood in the file.
      ASSERT_TRUE(e == 0 || e == id);
      if (e == 0) continue;
      ++size;
      if (lowest == 0) lowest = id;
      highest = id;
    }
    // The header was saved from an empty set and gives 0 persons, while the bytes behind it are
    // random. The counts therefore have to agree with the table, not with the header.
    EXPECT_EQ(set.size, size);
    EXPECT_EQ(set.lowest, lowest);
    EXPECT_EQ(set.highest, highest);
  }
}

// With no persons in the database the load fails silently, even though a valid file is there.
TEST(SelectionSet, NoPersonsLoadsNothing) {
  World w;  // no keys: a message would end the script
  ASSERT_TRUE(save_selection_set(w.ctx, kStamp, 10, table_of(10, {1})));
  SelectionSet set;
  EXPECT_FALSE(load_selection_set(w.ctx, kStamp, 0, &set));
  EXPECT_FALSE(w.console.ended());
}

TEST(SelectionSet, FailedSaveKeepsThePreviousSet) {
  World w("SNAP ENTER");
  ASSERT_TRUE(save_selection_set(w.ctx, kStamp, 250, table_of(250, {3, 250})));
  const std::string before = w.dir.read(kFile);
  // The fault is set after the first save, and on the name with "~" added, under which a new set
  // is written. The old file is thus not touched by the failure, and the unfinished one must be
  // gone afterwards.
  w.host.fail_writes("SELECT  .WRK  ~", kErrDiskFull);
  EXPECT_FALSE(save_selection_set(w.ctx, kStamp, 250, table_of(250, {5})));
  EXPECT_EQ(at(w.line25_at_first_key(), 25), "Unable to open file SELECT  .WRK  ...");
  EXPECT_EQ(w.dir.read(kFile), before);
  EXPECT_FALSE(w.dir.exists("SELECT.WRK~"));
}

}  // namespace
}  // namespace tav
