/*
 * Checks the reference file, a list of where persons appear in a report, byte by byte as written
 * and again as read back. Each test builds a World, opens the file, adds references and closes it;
 * closing is what settles the entry count and last page in the header. Records are 10 bytes: two
 * for the header, then one per entry, so entries start at record 3. When a person appears again,
 * the id in the earlier entry gives way to a negative record number, and the reading tests follow
 * those links back to a person.
 */
#include "common/report/reference_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/frame/state_block.h"
#include "common/platform/fault_host.h"
#include "common/platform/script_console.h"
#include "tests/support/script_snapshots.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

constexpr db::Stamp kStamp = {9, 8, 7, 6, 5, 4};
// The block holds the name with two trailing blanks, and the host's injected faults and the error
// messages use that form; the file on disk is found under kRefFile, without them.
constexpr char kRef[] = "REPINDEX.REF  ";
constexpr char kRefFile[] = "REPINDEX.REF";

struct World {
  explicit World(std::string_view script = "") : console(script) {
    host.set_clock(DateTime{2026, 12, 20, 3, 4, 5});
    block.file_names[fn::kReferenceFile] = kRef;
  }
  std::string line25_at_key(int column) const { return test::line25_at_first_key(console, column); }

  test::TempDir dir;
  SharedState block = initialized_block();
  ScriptConsole console;
  FaultHost host;
  // Declared last because members are initialised in declaration order and the context is built
  // from the three above it.
  Context ctx{block, console, host};
};

// Joins two bytes, low byte first, and reads them as signed 16 bits. The sign matters: the bytes
// FA FF must come back as -6, a link to record 6, and not as 65530. A read past the end throws
// from at() instead of returning garbage.
int word_at(const std::string& file, size_t offset) {
  return static_cast<int16_t>(static_cast<uint8_t>(file.at(offset)) |
                              (static_cast<uint8_t>(file.at(offset + 1)) << 8));
}

struct EntryFields {
  int id, kind, subject, page, line;
  friend bool operator==(const EntryFields&, const EntryFields&) = default;
};

// Lets a failed comparison print the five fields by value.
std::ostream& operator<<(std::ostream& os, const EntryFields& e) {
  return os << "{" << e.id << "," << e.kind << "," << e.subject << "," << e.page << "," << e.line
            << "}";
}

// Entry at record `r` (from 1; the first entry is record 3).
EntryFields entry_at(const std::string& file, int r) {
  // Records count from 1, so record 3 starts at byte 20, right behind the header.
  const size_t o = static_cast<size_t>(r - 1) * reference::kRecordLength;
  return {word_at(file, o), word_at(file, o + 2), word_at(file, o + 4), word_at(file, o + 6),
          word_at(file, o + 8)};
}

TEST(ReferenceFile, OpenWritesTheHeaderOnly) {
  World w;
  ReferenceFile ref;
  ASSERT_TRUE(open_reference_file(w.ctx, kStamp, 10, true, &ref));
  EXPECT_EQ(ref.last_record(), 2);
  ASSERT_TRUE(close_reference_file(ref, 1, 0));
  const std::string file = w.dir.read(kRefFile);
  // With no entries the file is just the two header records, 2 * 10 bytes.
  ASSERT_EQ(file.size(), 20u);
  EXPECT_EQ(file.substr(0, 3), "W\x06\x05");
  EXPECT_EQ(file.substr(3, 6), std::string("\x09\x08\x07\x06\x05\x04"));
  EXPECT_EQ(word_at(file, 9), 2026);
  // Month and day share one word as month * 100 + day: 12 * 100 + 20.
  EXPECT_EQ(word_at(file, 11), 1220);
  EXPECT_EQ(word_at(file, 13), 0);
  EXPECT_EQ(file.substr(15, 2), "  ");
  EXPECT_EQ(word_at(file, 17), 0);  // page 1 ended right after its page end: page 0
}

// Person 12 is in records 3 and 6, person 30 in records 4, 5 and 7. Each earlier entry trades its
// id for minus the record of the next one, giving 3 -> 6 and 4 -> 5 -> 7; only the last entry of a
// chain still holds the id. The other four fields of a linked entry stay as they were added.
TEST(ReferenceFile, PersonShownAgainChainsItsEntries) {
  World w;
  ReferenceFile ref;
  ASSERT_TRUE(open_reference_file(w.ctx, kStamp, 40, true, &ref));
  add_reference(ref, 12, kRefSubject, 12, 1, 5);
  add_reference(ref, 30, kRefChild, 12, 1, 20);   // record 4
  add_reference(ref, 30, kRefSubject, 30, 2, 5);  // record 5: 30 again
  add_reference(ref, 12, kRefSubjectFather, 30, 2, 9);
  add_reference(ref, 30, kRefChildSpouse, 31, 3, 40);
  // The end of person 30's chain, which is the entry a further reference to 30 would have to link
  // from.
  EXPECT_EQ(ref.latest_entry(30), 7);
  ASSERT_TRUE(close_reference_file(ref, 3, 41));

  const std::string file = w.dir.read(kRefFile);
  ASSERT_EQ(file.size(), 70u);
  EXPECT_EQ(word_at(file, 13), 5);
  EXPECT_EQ(word_at(file, 17), 3);
  EXPECT_EQ(entry_at(file, 3), (EntryFields{-6, 0, 12, 1, 5}));
  EXPECT_EQ(entry_at(file, 4), (EntryFields{-5, 3, 12, 1, 20}));
  EXPECT_EQ(entry_at(file, 5), (EntryFields{-7, 0, 30, 2, 5}));
  EXPECT_EQ(entry_at(file, 6), (EntryFields{12, 1, 30, 2, 9}));
  EXPECT_EQ(entry_at(file, 7), (EntryFields{30, 7, 31, 3, 40}));
}

// The page field takes the subject and the line field becomes 0, so the page and line passed in (4
// and 33) leave no trace in the entry.
TEST(ReferenceFile, WithoutPageNumbersEntriesHoldTheSubjectTwice) {
  World w;
  ReferenceFile ref;
  ASSERT_TRUE(open_reference_file(w.ctx, kStamp, 40, false, &ref));
  add_reference(ref, 7, kRefSpouse, 12, 4, 33);
  add_reference(ref, 8, kRefSpouseMother, 12, 4, 35);
  ASSERT_TRUE(close_reference_file(ref, 4, 36));
  const std::string file = w.dir.read(kRefFile);
  EXPECT_EQ(entry_at(file, 3), (EntryFields{7, 4, 12, 12, 0}));
  EXPECT_EQ(entry_at(file, 4), (EntryFields{8, 6, 12, 12, 0}));
}

TEST(ReferenceFile, LastPage) {
  struct Case {
    std::string name;
    int page, line, last_page;
  } cases[] = {
      {"stopped in the middle of page 3", 3, 17, 3},
      {"stopped right after the end of page 3", 4, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    ReferenceFile ref;
    ASSERT_TRUE(open_reference_file(w.ctx, kStamp, 5, true, &ref));
    add_reference(ref, 1, kRefSubject, 1, 1, 3);
    ASSERT_TRUE(close_reference_file(ref, c.page, c.line));
    EXPECT_EQ(word_at(w.dir.read(kRefFile), 17), c.last_page);
  }
}

TEST(ReferenceFile, CallsThatRecordNothing) {
  World w;
  ReferenceFile closed;
  // A default-constructed ReferenceFile accepts the call and ignores it, so a report can add
  // references without first asking whether a file is wanted.
  add_reference(closed, 3, kRefSubject, 3, 1, 3);  // no file asked for
  EXPECT_EQ(closed.last_record(), 0);
  EXPECT_FALSE(close_reference_file(closed, 1, 1));

  ReferenceFile ref;
  ASSERT_TRUE(open_reference_file(w.ctx, kStamp, 5, true, &ref));
  add_reference(ref, 0, kRefSpouse, 3, 1, 3);  // no spouse
  add_reference(ref, 6, kRefChild, 3, 1, 4);   // beyond the database
  // A negative id in an entry means a link, so a negative person must not get in.
  add_reference(ref, -2, kRefChild, 3, 1, 4);
  EXPECT_EQ(ref.last_record(), 2);
  ASSERT_TRUE(close_reference_file(ref, 1, 5));
  EXPECT_EQ(w.dir.read(kRefFile).size(), 20u);
}

TEST(ReferenceFile, OpenReplacesAnOldFile) {
  World w;
  // The old content is longer than the new header, so any part left over would show in the size.
  w.dir.write(kRefFile, std::string(500, 'z'));
  ReferenceFile ref;
  ASSERT_TRUE(open_reference_file(w.ctx, kStamp, 5, true, &ref));
  ASSERT_TRUE(close_reference_file(ref, 1, 5));
  EXPECT_EQ(w.dir.read(kRefFile).size(), 20u);
}

TEST(ReferenceFile, OpenFailureIsShown) {
  World w("SNAP ENTER");
  w.host.fail_open(kRef, kErrWriteProtected);
  ReferenceFile ref;
  EXPECT_FALSE(open_reference_file(w.ctx, kStamp, 5, true, &ref));
  EXPECT_FALSE(ref.is_open());
  EXPECT_EQ(w.line25_at_key(25), "Unable to Open File REPINDEX.REF  ...");
}

TEST(ReferenceFile, WriteErrorIsShownOnceAndEndsTheFile) {
  World w("SNAP ENTER");
  ReferenceFile ref;
  w.host.fail_writes(kRef, kErrDiskFull);  // the entries reach the disk when it is closed
  // Opening succeeds although writes already fail, so the error can surface as late as the close,
  // and the result of the close has to be checked.
  ASSERT_TRUE(open_reference_file(w.ctx, kStamp, 5, true, &ref));
  add_reference(ref, 2, kRefSubject, 2, 1, 3);
  EXPECT_FALSE(close_reference_file(ref, 1, 5));
  EXPECT_FALSE(ref.is_open());
  EXPECT_NE(w.line25_at_key(1).find("Error writing to REPINDEX.REF  ..."), std::string::npos);
  add_reference(ref, 1, kRefSubject, 1, 1, 3);  // nothing more, no second message
  EXPECT_EQ(w.console.snapshots().size(), 1u);
}

TEST(ReferenceFile, FullFileSaysSoOnceAndKeepsWhatItHolds) {
  World w("SNAP ENTER");
  ReferenceFile ref;
  ASSERT_TRUE(open_reference_file(w.ctx, kStamp, 3, true, &ref));
  // Record numbers end at kLastRecord and two records belong to the header, which leaves 32766
  // entries.
  const int capacity = reference::kLastRecord - 2;
  // The ids run 1, 2, 3, 1, 2, 3 and so on, so each person returns every third record and three
  // long chains fill the file.
  for (int i = 0; i < capacity; ++i) add_reference(ref, 1 + i % 3, kRefChild, 1, 1 + i / 50, 3);
  EXPECT_EQ(ref.last_record(), reference::kLastRecord);
  EXPECT_TRUE(w.console.snapshots().empty());
  add_reference(ref, 2, kRefSubject, 2, 9, 9);
  // The second refused entry must not bring up the message again.
  add_reference(ref, 3, kRefSubject, 3, 9, 9);
  EXPECT_EQ(w.console.snapshots().size(), 1u);
  EXPECT_NE(w.line25_at_key(1).find("REFERENCE File is full..."), std::string::npos);
  reference::Entry last;
  ASSERT_TRUE(ref.read_entry(reference::kLastRecord, &last).ok());
  // The refused entry for person 3 must not have turned this id into a link to a record that does
  // not exist.
  EXPECT_EQ(last.get(reference::kId), 1 + (capacity - 1) % 3);
  // Three records earlier is the same person's previous entry, so it links to the very last
  // record.
  reference::Entry earlier;
  ASSERT_TRUE(ref.read_entry(reference::kLastRecord - 3, &earlier).ok());
  EXPECT_EQ(earlier.get(reference::kId), -reference::kLastRecord);  // -32768 fits the field
  ASSERT_TRUE(close_reference_file(ref, 700, 4));
  const std::string file = w.dir.read(kRefFile);
  EXPECT_EQ(file.size(), static_cast<size_t>(reference::kLastRecord) * 10);
  EXPECT_EQ(word_at(file, 13), capacity);
}

// --- Reading -------------------------------------------------------------------------------

// The file of PersonShownAgainChainsItsEntries: persons 12 and 30, five entries.
std::string chained_file(World& w) {
  ReferenceFile ref;
  EXPECT_TRUE(open_reference_file(w.ctx, kStamp, 40, true, &ref));
  add_reference(ref, 12, kRefSubject, 12, 1, 5);
  add_reference(ref, 30, kRefChild, 12, 1, 20);
  add_reference(ref, 30, kRefSubject, 30, 2, 5);
  add_reference(ref, 12, kRefSubjectFather, 30, 2, 9);
  add_reference(ref, 30, kRefChildSpouse, 31, 3, 40);
  EXPECT_TRUE(close_reference_file(ref, 3, 41));
  return w.dir.read(kRefFile);
}

// The inverse of word_at: low byte first, negative values in two's complement.
void put_word(std::string* file, size_t offset, int value) {
  (*file)[offset] = static_cast<char>(value & 0xFF);
  (*file)[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

TEST(ReferenceFileReading, FollowsTheChainsToTheirPersons) {
  World w;
  chained_file(w);
  ReferenceContents c;
  ASSERT_EQ(read_reference_file(w.host, kRef, kStamp, 40, &c), ReferenceReading::kRead);
  EXPECT_EQ(c.year, 2026);
  EXPECT_EQ(c.mmdd, 1220);
  EXPECT_EQ(c.last_page, 3);
  ASSERT_EQ(c.uses.size(), 5u);
  // Records 3, 4 and 5 hold the links -6, -5 and -7; the reader must replace them with the person
  // at the end of each chain while keeping record order.
  const int persons[] = {12, 30, 30, 12, 30};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.uses[i].record, static_cast<int>(i) + 3);
    EXPECT_EQ(c.uses[i].person, persons[i]);
  }
  EXPECT_EQ(c.uses[4].kind, kRefChildSpouse);
  EXPECT_EQ(c.uses[4].subject, 31);
  EXPECT_EQ(c.uses[4].page, 3);
  EXPECT_EQ(c.uses[4].line, 40);
}

// The offsets follow from the 10-byte records: 20 is the id of record 3, 30 of record 4 and 60 of
// record 7, the last. Links must lead forward and stay inside the file, so -3 is refused in
// records 3 and 4, and -8 points past record 7. Cutting 10 bytes leaves four entries against a
// count of five. With 29 as the highest id, the undamaged file fails on person 30.
TEST(ReferenceFileReading, RefusesWhatCannotBeRight) {
  struct Case {
    const char* name;
    std::function<void(std::string*)> damage;
    int highest_id;
    ReferenceReading expected;
  } cases[] = {
      {"missing", [](std::string*) {}, 40, ReferenceReading::kMissing},
      {"not a reference file", [](std::string* f) { (*f)[0] = 'X'; }, 40,
       ReferenceReading::kInvalid},
      {"second mark", [](std::string* f) { (*f)[2] = 4; }, 40, ReferenceReading::kInvalid},
      {"header cut short", [](std::string* f) { f->resize(15); }, 40, ReferenceReading::kInvalid},
      {"another database", [](std::string* f) { (*f)[8] = 0; }, 40, ReferenceReading::kUnmatched},
      {"run not finished", [](std::string* f) { put_word(f, 13, 0); }, 40,
       ReferenceReading::kDamaged},
      {"an entry lost", [](std::string* f) { f->resize(f->size() - 10); }, 40,
       ReferenceReading::kDamaged},
      {"link back to itself", [](std::string* f) { put_word(f, 20, -3); }, 40,
       ReferenceReading::kDamaged},
      {"link backwards", [](std::string* f) { put_word(f, 30, -3); }, 40,
       ReferenceReading::kDamaged},
      {"link past the end", [](std::string* f) { put_word(f, 20, -8); }, 40,
       ReferenceReading::kDamaged},
      {"person 0", [](std::string* f) { put_word(f, 60, 0); }, 40, ReferenceReading::kDamaged},
      {"person beyond the name file", [](std::string*) {}, 29, ReferenceReading::kDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    std::string file = chained_file(w);
    c.damage(&file);
    if (c.expected == ReferenceReading::kMissing) {
      ASSERT_TRUE(w.host.remove(kRef).ok());
    } else {
      w.dir.write(kRefFile, file);
    }
    ReferenceContents contents;
    // A value no reading would produce, so a partly filled result would be noticed.
    contents.last_page = -1;
    EXPECT_EQ(read_reference_file(w.host, kRef, kStamp, c.highest_id, &contents), c.expected);
    EXPECT_EQ(contents.last_page, -1) << "nothing is handed back";
  }
}

}  // namespace
}  // namespace tav
