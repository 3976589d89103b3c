// The access layer: opening with both message forms, the letter and stamp checks, damaged
// headers, reads and writes by number, and a builder's database read back unchanged.
#include "common/database/database.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/database/display.h"
#include "tests/database/db_fixture.h"

namespace tav::db {
namespace {

using test::DbFixture;
using test::open_all;

// The database most tests here start from, returned before finish() so that callers can still
// change it. Several expectations depend on its contents: three persons with John as number 1, two
// free misc records, and a name file of 400 bytes. Adding a person means revising those.
DatabaseBuilder small_family() {
  DatabaseBuilder b;
  const int h = b.person("Smith", "John Henry", 'M').born(1850, 203).birth_place("Boston");
  const int w = b.person("Brown", "Mary", 'F').born(1852);
  b.marry(h, w).on(1875, 612).place("Salem").comment("Married {quietly} at home");
  b.person("Smith", "Ann", 'F').parents(h, w).born(1876).comment("A note");
  b.person(h).address().from(1875).lines("1 Main St").city("Salem", "MA", "01970");
  b.occupation(h, "Cooper").from(1870, 101);
  b.free_misc(2);
  b.free_address(1);
  return b;
}

enum class Damage { kNone, kNameLetter, kAddressLetter, kMiscLetter, kAddressStamp, kMiscStamp };

// Spoils one header field, so that a test can attribute a refusal to that field alone.
void damage(DatabaseBuilder& b, Damage d) {
  // Headers are completed first, so the letter or stamp set below is the one that gets written.
  b.finish();
  Stamp other = kDefaultStamp;
  // Flips a single bit of the last stamp byte. The result differs whatever the default is, and a
  // comparison that stopped short of the sixth byte would miss it.
  other[5] ^= 0x40;
  switch (d) {
    case Damage::kNone:
      break;
    case Damage::kNameLetter:
      b.name_header().set_letter('X');
      break;
    case Damage::kAddressLetter:
      b.address_header().set_letter('M');
      break;
    case Damage::kMiscLetter:
      b.misc_header().set_letter('m');
      break;
    case Damage::kAddressStamp:
      b.address_header().set_stamp(other);
      break;
    case Damage::kMiscStamp:
      b.misc_header().set_stamp(other);
      break;
  }
}

// Runs each kind of header damage through the opening. The second form checks the letters and the
// first doesn't, while both check the stamps, with "files" or "Files" in the wording. A refused
// name file leaves all three unavailable; a refused address or misc file leaves the other two
// usable.
TEST(Open, MessagesOfBothForms) {
  struct Case {
    const char* name;
    Damage damage;
    LayerForm form;
    std::string message;  // "" when all three open silently
    bool name_ok, address_ok, misc_ok;
  } cases[] = {
      {"sound database, second form", Damage::kNone, LayerForm::kSecond, "", true, true, true},
      {"sound database, first form", Damage::kNone, LayerForm::kFirst, "", true, true, true},
      {"name letter, second form", Damage::kNameLetter, LayerForm::kSecond, "Invalid NAME File...",
       false, false, false},
      {"name letter, first form: not checked", Damage::kNameLetter, LayerForm::kFirst, "", true,
       true, true},
      {"address letter, second form", Damage::kAddressLetter, LayerForm::kSecond,
       "Invalid ADDRESS File...", true, false, true},
      {"misc letter, second form", Damage::kMiscLetter, LayerForm::kSecond, "Invalid MISC File...",
       true, true, false},
      {"misc letter, first form: not checked", Damage::kMiscLetter, LayerForm::kFirst, "", true,
       true, true},
      {"address stamp, first form", Damage::kAddressStamp, LayerForm::kFirst,
       "Unmatched NAME & ADDRESS files...", true, false, true},
      {"address stamp, second form", Damage::kAddressStamp, LayerForm::kSecond,
       "Unmatched NAME & ADDRESS Files...", true, false, true},
      {"misc stamp, first form", Damage::kMiscStamp, LayerForm::kFirst,
       "Unmatched NAME & MISC files...", true, true, false},
      {"misc stamp, second form", Damage::kMiscStamp, LayerForm::kSecond,
       "Unmatched NAME & MISC Files...", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DbFixture f;
    DatabaseBuilder b = small_family();
    damage(b, c.damage);
    f.write(b);
    // The script photographs the screen while the message is up, then presses the key that
    // dismisses it. Silent cases get no keys.
    if (!c.message.empty()) f.keys("SNAP ENTER");
    Database db(*f.ctx, c.form);
    open_all(db);
    EXPECT_EQ(db.name_available(), c.name_ok);
    EXPECT_EQ(db.address_available(), c.address_ok);
    EXPECT_EQ(db.misc_available(), c.misc_ok);
    if (!c.message.empty()) {
      ASSERT_EQ(f.console->snapshots().size(), 1u);
      EXPECT_EQ(f.line25(0), DbFixture::centred(c.message));
      EXPECT_EQ(f.console->steps_left(), 0u) << "one key is waited for";
      EXPECT_EQ(f.console->screen().row_text(25), std::string(80, ' ')) << "line cleared";
    }
  }
}

// Both databases come from the same builder function, so the address files agree in letter and
// layout and only the stamp can tell them apart.
TEST(Open, AddressFileOfAnotherDatabaseIsRefusedOnlyByItsStamp) {
  DbFixture f;
  DatabaseBuilder ours = small_family();
  f.write(ours);
  DatabaseBuilder theirs = small_family();
  theirs.set_stamp({1, 2, 3, 4, 5, 6});
  // Only the name and misc files get new names. The address name stays ours, which is why writing
  // the second database overwrites our address file and nothing else.
  DbFileNames other = f.names();
  other.name = "OTHER.NAM";
  other.misc = "OTHER.OTH";
  ASSERT_TRUE(theirs.write(f.host, other).ok());  // replaces our address file
  f.keys("SNAP ENTER");
  Database db(*f.ctx, LayerForm::kSecond);
  EXPECT_FALSE(open_all(db));
  EXPECT_EQ(f.line25(0), DbFixture::centred("Unmatched NAME & ADDRESS Files..."));
  EXPECT_TRUE(db.misc_available());
}

// A missing file and one too short for its header give different messages, and both forms word
// them alike. The lengths 99 and 20 fall short of the 100-byte name record and the 108-byte
// address record that serve as headers.
TEST(Open, MissingAndTruncatedFiles) {
  struct Case {
    const char* name;
    const char* file;  // host file to change
    int keep;          // bytes kept; -1 removes the file
    std::string message;
  } cases[] = {
      {"missing name file", "TAVREN.NAM", -1, "Unable to open file C:TAVREN  .NAM..."},
      {"missing misc file", "TAVREN.OTH", -1, "Unable to open file C:TAVREN  .OTH..."},
      {"empty name file", "TAVREN.NAM", 0, "Invalid NAME File..."},
      {"name file shorter than its header", "TAVREN.NAM", 99, "Invalid NAME File..."},
      {"address file shorter than its header", "TAVREN.ADR", 20, "Invalid ADDRESS File..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DbFixture f;
    DatabaseBuilder b = small_family();
    f.write(b);
    if (c.keep < 0) {
      std::filesystem::remove(f.dir.file(c.file));
    } else {
      std::filesystem::resize_file(f.dir.file(c.file), c.keep);
    }
    f.keys("SNAP ENTER");
    for (LayerForm form : {LayerForm::kFirst, LayerForm::kSecond}) {
      Database db(*f.ctx, form);
      // Compared as std::string, since == on two char pointers would compare addresses. The name
      // file has to open first in the other cases, so that the failure belongs to the address or
      // misc file.
      if (std::string(c.file) == "TAVREN.NAM") {
        EXPECT_FALSE(db.open_name_file());
      } else {
        EXPECT_TRUE(db.open_name_file());
        EXPECT_FALSE(std::string(c.file) == "TAVREN.ADR" ? db.open_address_file()
                                                         : db.open_misc_file());
      }
      // Queues the keys for the next form; the set before the loop served the first one. The set
      // added after the second form stays unused, so two snapshots are expected.
      f.keys("SNAP ENTER");
    }
    ASSERT_EQ(f.console->snapshots().size(), 2u);
    EXPECT_EQ(f.line25(0), DbFixture::centred(c.message));
    EXPECT_EQ(f.line25(1), DbFixture::centred(c.message));
  }
}

// A header's COUNT is not believed beyond what the file holds. The name file has room for its
// header and three persons, so 500 becomes 3, and a negative count becomes 0.
TEST(Open, CountsBeyondTheFileAreCutAndReadsPastThemAreNotThere) {
  DbFixture f;
  DatabaseBuilder b = small_family();
  b.finish();
  b.name_header().set_COUNT(500);
  b.misc_header().set_COUNT(-7);
  f.write(b);
  Database db(*f.ctx, LayerForm::kSecond);
  ASSERT_TRUE(open_all(db));
  EXPECT_EQ(db.person_count(), 3);
  EXPECT_EQ(db.misc_count(), 0);
  PersonRecord p;
  // A marker that shows whether a failed read touches the caller's record; it must survive all
  // three reads below.
  p.set_SURNAME("untouched");
  // 4 is the first number past the end, 0 is the header's place, and -1 lies before the file.
  EXPECT_TRUE(not_there(db.read_person(4, &p)));
  EXPECT_TRUE(not_there(db.read_person(0, &p)));
  EXPECT_TRUE(not_there(db.read_person(-1, &p)));
  EXPECT_EQ(trim_right(p.SURNAME()), "untouched");
  MiscRecord m;
  // Misc record 1 is present in the file, yet with the count at 0 it must be reported as not
  // there.
  EXPECT_TRUE(not_there(db.read_misc(1, &m)));
}

// A builder with nothing added still writes files with valid headers, so opening succeeds and only
// the reads find nothing.
TEST(Open, EmptyDatabaseHoldsNoPersons) {
  DbFixture f;
  DatabaseBuilder b;
  f.write(b);
  Database db(*f.ctx, LayerForm::kSecond);
  ASSERT_TRUE(open_all(db));
  EXPECT_EQ(db.person_count(), 0);
  PersonRecord p;
  EXPECT_TRUE(not_there(db.read_person(1, &p)));
}

// Compares whole records with the builder's, so a field misplaced in either direction shows up
// even if no accessor is tested for it. Numbering starts at 1 because the header takes the place
// of record 0.
TEST(ReadBack, BuilderDatabaseReadsBackIdentically) {
  DbFixture f;
  DatabaseBuilder b = small_family();
  f.write(b);
  Database db(*f.ctx, LayerForm::kSecond);
  ASSERT_TRUE(open_all(db));
  ASSERT_EQ(db.person_count(), b.person_count());
  ASSERT_EQ(db.misc_count(), b.misc_count());
  ASSERT_EQ(db.address_count(), b.address_count());
  EXPECT_EQ(db.stamp(), kDefaultStamp);
  for (int id = 1; id <= db.person_count(); ++id) {
    PersonRecord p;
    ASSERT_TRUE(db.read_person(id, &p).ok());
    EXPECT_EQ(p, b.person_record(id)) << "person " << id;
  }
  for (int r = 1; r <= db.misc_count(); ++r) {
    MiscRecord m;
    ASSERT_TRUE(db.read_misc(r, &m).ok());
    EXPECT_EQ(m, b.misc_record(r)) << "misc " << r;
  }
  for (int r = 1; r <= db.address_count(); ++r) {
    AddressRecord a;
    ASSERT_TRUE(db.read_address(r, &a).ok());
    EXPECT_EQ(a, b.address_record(r)) << "address " << r;
  }
  NameHeader nh;
  ASSERT_TRUE(db.read_header(&nh).ok());
  EXPECT_EQ(nh, b.name_header());
  EXPECT_EQ(nh.letter(), 'N');
  EXPECT_EQ(nh.COUNT(), 3);
  MiscHeader mh;
  ASSERT_TRUE(db.read_header(&mh).ok());
  EXPECT_EQ(mh.FREECOUNT(), 2);
  // Header plus three persons at 100 bytes each. The two sizes below follow the same rule with
  // records of 108 and 50 bytes.
  EXPECT_EQ(f.dir.read("TAVREN.NAM").size(), 400u);
  EXPECT_EQ(f.dir.read("TAVREN.ADR").size(), 108u * (1 + b.address_count()));
  EXPECT_EQ(f.dir.read("TAVREN.OTH").size(), 50u * (1 + b.misc_count()));
}

// Guards two rules of writing: changing one field must leave the other bytes of a record as they
// were, and appending a person doesn't update the header by itself.
TEST(Write, RewriteKeepsReservedBytesAndAppendsRaiseTheCount) {
  DbFixture f;
  DatabaseBuilder b = small_family();
  b.finish();
  // Puts a recognisable value into bytes that must come through a read and rewrite unchanged; they
  // are checked again after reopening.
  for (int off : {17, 18, 35, 36}) b.person_record(1).set_byte_at(off, 0xA5);
  b.person_record(1).set_NAMEFLAGS(0x7F);
  b.name_header().set_byte_at(1, 'x');
  f.write(b);
  {
    Database db(*f.ctx, LayerForm::kSecond, Access::kReadWrite);
    ASSERT_TRUE(open_all(db));
    PersonRecord p;
    ASSERT_TRUE(db.read_person(1, &p).ok());
    p.set_FID(3);
    ASSERT_TRUE(db.write_person(1, p).ok());
    PersonRecord added;
    added.set_TYPE(kPersonType);
    added.set_ID(4);
    // Number 4 is one past the last person, so this write extends the file instead of replacing a
    // record.
    ASSERT_TRUE(db.write_person(4, added).ok());
    EXPECT_EQ(db.person_count(), 4);
    ASSERT_TRUE(db.read_person(4, &p).ok());
    NameHeader h;
    ASSERT_TRUE(db.read_header(&h).ok());
    // The open layer already counts 4, but the header on disk still says 3. The caller has to
    // raise COUNT and write the header, or the new person would not be counted on the next
    // opening.
    EXPECT_EQ(h.COUNT(), 3);
    h.set_COUNT(4);
    ASSERT_TRUE(db.write_header(h).ok());
    ASSERT_TRUE(db.close().ok());
  }
  // Reopened without asking for write access, both to prove that the changes reached the files and
  // to try a write that must be refused.
  Database db(*f.ctx, LayerForm::kSecond);
  ASSERT_TRUE(open_all(db));
  EXPECT_EQ(db.person_count(), 4);
  PersonRecord p;
  ASSERT_TRUE(db.read_person(1, &p).ok());
  EXPECT_EQ(p.FID(), 3);
  for (int off : {17, 18, 35, 36}) EXPECT_EQ(p.byte_at(off), 0xA5) << off;
  EXPECT_EQ(p.NAMEFLAGS(), 0x7F);
  NameHeader h;
  ASSERT_TRUE(db.read_header(&h).ok());
  EXPECT_EQ(h.byte_at(1), 'x');
  // The read-only layer refuses writes.
  EXPECT_EQ(db.write_person(1, p).number(), kErrWriteProtected);
}

TEST(ShowPersonName, NameBlankOrMessage) {
  DbFixture f;
  DatabaseBuilder b = small_family();
  f.write(b);
  Database db(*f.ctx, LayerForm::kFirst);
  ASSERT_TRUE(open_all(db));
  EXPECT_EQ(trim_right(db.show_person_name(1)), "John Henry Smith");
  EXPECT_EQ(db.show_person_name(0), std::string(52, ' '));
  f.keys("SNAP ENTER");
  EXPECT_EQ(db.show_person_name(99), std::string(52, ' '));
  EXPECT_EQ(f.line25(0), DbFixture::centred("Unable to retrieve NAME record for 99 ..."));
}

}  // namespace
}  // namespace tav::db
