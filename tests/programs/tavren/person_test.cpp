// TAVREN's person form and actions: adding, changing and deleting persons through the
// family-edit engine, the dates it reads, what it refuses, and Escape.
#include <string>

#include "common/database/display.h"
#include "common/platform/fault_host.h"
#include "common/report/name_index.h"
#include "tests/programs/tavren/fixture.h"

namespace tav::tavren::test {
namespace {

// Record fields are padded with blanks at the end: "Smith   " becomes "Smith", and a field of
// nothing but blanks becomes an empty string. Leading blanks stay.
std::string trim(std::string_view s) {
  const size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? "" : std::string(s.substr(0, e + 1));
}

// Both persons are added in one run, so the second F2 works on the name file and index that the
// first one has just changed.
TEST_F(TavrenTest, AddTwoPersonsToAnEmptyDatabase) {
  write_empty();
  tav::test::SuiteResult r = run("F2 " + person_keys("Smith", "John", 'M', "3 Feb 1850", "Boston") +
                                 "F2 " + person_keys("Jones", "Mary", 'F', "1852") + "SNAP");
  EXPECT_EQ(r.tones, 0);
  const db::PersonRecord john = person(1), mary = person(2);
  EXPECT_EQ(trim(john.SURNAME()), "Smith");
  EXPECT_EQ(trim(john.GIVEN()), "John");
  EXPECT_EQ(john.SEX(), 'M');
  EXPECT_EQ(john.BYEAR(), 1850);
  EXPECT_EQ(john.BMMDD(), 203);
  EXPECT_EQ(trim(mary.SURNAME()), "Jones");
  EXPECT_EQ(mary.SEX(), 'F');
  EXPECT_EQ(mary.BYEAR(), 1852);
  EXPECT_EQ(mary.BMMDD(), 0);
  // The new person is the current one; the index lists both in name order.
  EXPECT_NE(r.row(1, 4).find("Jones, Mary"), std::string::npos) << r.row(1, 4);
  // Index entries stand two bytes apart from byte 28, so two persons need 28 + 2 * 2 = 32 bytes;
  // the size is asserted before the bytes are read. Mary, ID 2, comes first because Jones sorts
  // before Smith.
  const std::string index = dir_.read("TAVREN.NDX");
  ASSERT_GE(index.size(), 32u);
  EXPECT_EQ(index[28], 2) << "Jones first";
  EXPECT_EQ(index[30], 1);
}

// Parts of a date that were not typed are stored as zero: "Feb 1850" gives 200 and "1850" gives 0.
// In the menu format the month comes first, so 02-03-1850 is 203. The uncertain flag comes from
// the word "abt" in the date itself, the confirmed flag from the "!" in the marker field.
TEST_F(TavrenTest, DatesInEveryFormAndTheirMarkers) {
  struct Case {
    const char* name;
    const char* typed;
    const char* marker;
    int year, mmdd, flags;
  } cases[] = {
      {"day month year", "3 Feb 1850", " ", 1850, 203, 0},
      {"month year", "Feb 1850", " ", 1850, 200, 0},
      {"year", "1850", " ", 1850, 0, 0},
      {"about", "abt 1850", " ", 1850, 0, db::person_flags::kBirthUncertain},
      {"menu format", "02-03-1850", " ", 1850, 203, 0},
      {"confirmed", "1850", "!", 1850, 0, db::person_flags::kBirthConfirmed},
  };
  for (const Case& c : cases) {
    // The new folder takes the place of the fixture's until the case ends. In a shared database
    // the second case would add person 2, while person(1) below would still read the first case's
    // dates.
    tav::test::TempDir dir;  // a fresh database each time
    write_empty();
    run(std::string("F2 \"Smith\" ENTER \"John\" ENTER \"M\" \"") + c.typed + "\" TAB \"" +
        c.marker + "\" F1");
    const db::PersonRecord p = person(1);
    EXPECT_EQ(p.BYEAR(), c.year) << c.name;
    EXPECT_EQ(p.BMMDD(), c.mmdd) << c.name;
    EXPECT_EQ(p.FLAGS(), c.flags) << c.name;
  }
}

// The refused form stays open with the name and sex kept. CTRL-END clears the date, so typing it
// again and pressing F1 is enough to save the person.
TEST_F(TavrenTest, AnUnreadableDateIsRefusedAndStaysForCorrection) {
  write_empty();
  tav::test::SuiteResult r =
      run("F2 \"Smith\" ENTER \"John\" ENTER \"M\" \"3 Fbr 1850\" F1 SNAP CTRL-END \"3 Feb 1850\" "
          "F1 SNAP");
  EXPECT_EQ(line25(r, 1), "Date not readable: type 3 Feb 1850, Feb 1850, 1850 or abt 1850");
  EXPECT_EQ(r.tones, 1);
  EXPECT_EQ(person(1).BMMDD(), 203);
  EXPECT_NE(r.row(2, 4).find("Smith, John"), std::string::npos);
}

// Each case spoils one field and leaves the others acceptable, so the message shows which check
// refused the form. A surname without given names passes the name check, and 30 Feb 1900 has a
// readable form but is not a day of the calendar.
TEST_F(TavrenTest, RefusedFieldsOfTheForm) {
  struct Case {
    const char* name;
    const char* keys;
    const char* message;
  } cases[] = {
      {"no name", "F2 F1", "Enter a surname or given names"},
      {"sex", "F2 \"Smith\" ENTER ENTER \"X\" F1", "SEX must be M, F or U"},
      {"marker", "F2 \"Smith\" ENTER ENTER \"M\" \"1850\" TAB \"x\" F1",
       "Marker must be ? (uncertain), ! (confirmed) or blank"},
      {"death date", "F2 \"Smith\" ENTER ENTER \"M\" ENTER ENTER \"30 Feb 1900\" F1",
       "Date not readable: type 3 Feb 1850, Feb 1850, 1850 or abt 1850"},
  };
  for (const Case& c : cases) {
    tav::test::TempDir dir;  // a fresh database each time
    write_empty();
    tav::test::SuiteResult r = run(std::string(c.keys) + " SNAP ESC");
    EXPECT_EQ(line25(r, 1), c.message) << c.name;
    EXPECT_EQ(r.tones, 1) << c.name;
    Context ctx{block_, console_, host_};
    db::Database database(ctx, db::LayerForm::kSecond);
    ASSERT_TRUE(database.open_name_file());
    EXPECT_EQ(database.person_count(), 0) << c.name;
  }
}

// One run leaves both forms after typing: F2 for a new person and F3 with John's surname cleared
// and replaced. The files are compared byte for byte, so even a rewritten link or count would
// show.
TEST_F(TavrenTest, EscapeOnTheFormWritesNothing) {
  write_family();
  const std::string before = dir_.read("TAVREN.NAM") + dir_.read("TAVREN.OTH");
  run("F2 \"Brown\" ENTER \"Tom\" ESC F3 CTRL-END \"Brown\" ESC");
  EXPECT_EQ(dir_.read("TAVREN.NAM") + dir_.read("TAVREN.OTH"), before);
}

// Five ENTERs pass surname, given names, sex, birth date and birth place to reach the death date.
// The fields passed over must keep their values, as must links the form does not show: FCH still
// leads to Ann (3).
TEST_F(TavrenTest, ChangeAPerson) {
  write_family();
  // John: a death year with a place; the birth date and place are shown as typed.
  tav::test::SuiteResult r =
      run("F3 SNAP ENTER ENTER ENTER ENTER ENTER \"1920\" ENTER \"Salem\" F1 SNAP");
  EXPECT_EQ(r.text_at(1, 10, 18, 16), "3 Feb 1850      ");
  EXPECT_EQ(r.text_at(1, 11, 18, 22), "Boston                ");
  const db::PersonRecord john = person(1);
  EXPECT_EQ(john.DYEAR(), 1920);
  EXPECT_EQ(john.BYEAR(), 1850);
  EXPECT_EQ(john.FCH(), 3);
  EXPECT_NE(r.row(2, 6).find("Salem"), std::string::npos) << r.row(2, 6);
}

// Three PGDNs reach Bob (4). "N" must leave him in place, since the second F4 has to find him
// again before "Y" deletes him.
TEST_F(TavrenTest, DeleteAsksNamingThePerson) {
  write_family();
  tav::test::SuiteResult r = run("PGDN PGDN PGDN F4 SNAP \"N\" F4 \"Y\" SNAP");
  EXPECT_EQ(line25(r, 1), "Delete Bob Smith (ID=4) and every link to this person? (Y/N)");
  // After the deletion the nearest person below is shown.
  EXPECT_NE(r.row(2, 4).find("Smith, Ann"), std::string::npos) << r.row(2, 4);
  // John's chain was Ann (3), then Bob (4). Without Bob it still starts at 3, and Ann's FSIB
  // becomes 0, the end of the chain, instead of leading to a deleted person.
  EXPECT_EQ(person(1).FCH(), 3);
  EXPECT_EQ(person(3).FSIB(), 0);
  EXPECT_EQ(r.tones, 0);
}

// 32,767 is the largest value of a signed 16-bit number. The refusal comes at F2 itself, before
// anything is typed into a form.
TEST_F(TavrenTest, TheNameFileIsFullAt32767Persons) {
  db::DatabaseBuilder b;
  for (int i = 0; i < 32767; ++i) b.person("Smith", "Person", 'M');
  write(b);
  tav::test::SuiteResult r = run("F2 SNAP");
  EXPECT_EQ(line25(r, 1), "NAME File is full: 32,767 persons...");
  EXPECT_EQ(r.tones, 1);
}

TEST_F(TavrenTest, ADamagedChildChainIsShownAsFarAsItIsSound) {
  db::DatabaseBuilder b;
  const int john = b.person("Smith", "John", 'M');
  b.person("Smith", "Ann", 'F').born(1873).parents(john, 0);
  b.person("Smith", "Bob", 'M').born(1875).parents(john, 0);
  // The link is changed after finish() and before write(), so the builder's own linking is done
  // and the loop goes into the file. The chain then runs 2, 3, 2 and so on; the screen must show
  // Ann and Bob, then the warning in place of Ann again, and not run forever.
  b.finish();
  b.person_record(3).set_FSIB(2);  // Bob leads back to Ann: a loop
  write(b);
  tav::test::SuiteResult r = run("SNAP");
  EXPECT_NE(r.row(1, 13).find("Smith, Bob"), std::string::npos) << r.row(1, 13);
  EXPECT_NE(r.row(1, 14).find("a chain of this person is damaged"), std::string::npos)
      << r.row(1, 14);
}

// The host given to this run fails writes to the name file with a disk-full error, so saving the
// new person breaks off. The first snapshot catches the message; SPACE answers it, and the second
// shows that John is still current. Both files must match their earlier bytes, so neither may keep
// part of the update.
TEST_F(TavrenTest, AFullDiskLeavesTheDatabaseAsItWas) {
  write_family();
  const std::string before = dir_.read("TAVREN.NAM") + dir_.read("TAVREN.OTH");
  FaultHost faults;
  faults.fail_writes("C:TAVREN  .NAM", kErrDiskFull);
  tav::test::SuiteResult r = tav::test::run_suite_with(
      {.program = "TAVREN",
       .keys = "F2 " + person_keys("Brown", "Tom", 'M', "1880") + "SNAP SPACE SNAP",
       .block = block_,
       .host = &faults});
  // The update layer says so once; the program adds nothing.
  EXPECT_NE(line25(r, 1, 1).find("Disk Full...Update Undone, Database Unchanged"),
            std::string::npos)
      << line25(r, 1, 1);
  EXPECT_EQ(line25(r, 2), "") << "after the key: back on the main screen, nothing more to say";
  EXPECT_NE(r.row(2, 4).find("Smith, John"), std::string::npos) << r.row(2, 4);
  EXPECT_EQ(dir_.read("TAVREN.NAM") + dir_.read("TAVREN.OTH"), before);
}

}  // namespace
}  // namespace tav::tavren::test
