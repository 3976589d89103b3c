// TAVREN's main screen and navigator: the person and its family summary, moving to the
// parents, spouses and children and through the IDs, finding by ID and by name, and the way
// in from the menu and back.
#include <string>

#include "tests/programs/tavren/fixture.h"

namespace tav::tavren::test {
namespace {

// No key comes before the snapshot, so this is the screen as the program opens it: person 1 with
// her or his family, compared over its 25 rows.
TEST_F(TavrenTest, MainScreenShowsThePersonAndTheFamily) {
  write_family();
  tav::test::SuiteResult r = run("SNAP");
  expect_golden("main_screen.txt", screen_of(r, 1));
  EXPECT_EQ(r.tones, 0);
}

// One run passes through two programs, so it starts TAVMENU directly instead of using run().
// Snapshot 1 is taken in TAVREN, snapshot 2 after F9 has led back to the menu.
TEST_F(TavrenTest, TheMenuStartsTavrenWithF1AndF9ReturnsToIt) {
  write_family();
  tav::test::SuiteResult r =
      tav::test::run_suite_with({.program = "TAVMENU", .keys = "F1 SNAP F9 SNAP", .block = block_});
  EXPECT_NE(r.row(1, 2).find("Family Records"), std::string::npos) << r.row(1, 2);
  EXPECT_NE(r.row(1, 4).find("Smith, John"), std::string::npos) << r.row(1, 4);
  EXPECT_NE(r.row(2, 4).find("MAIN MENU"), std::string::npos) << r.row(2, 4);
  EXPECT_EQ(r.tones, 0);
}

// Every case starts again at John (ID 1) with the highlight on his father. The stops below are
// Mary, Ann and Bob: three DOWNs reach Bob, and a fourth sounds a tone and stays there. By ID,
// five PGDNs go from 1 to 6, Jane, and the sixth sounds the tone. A move that cannot be made
// leaves the person or highlight where it was.
TEST_F(TavrenTest, NavigatorMovesThroughTheFamily) {
  write_family();
  struct Case {
    const char* name;
    const char* keys;
    const char* shown;  // the name on row 4
    int tones;
  } cases[] = {
      {"next ID", "PGDN", "Jones, Mary", 0},
      {"previous ID at the first", "PGUP", "Smith, John", 1},
      {"last ID and beyond", "PGDN PGDN PGDN PGDN PGDN PGDN", "Smyth, Jane", 1},
      {"father", "\"F\"", "Smith, William", 0},
      {"no mother", "\"M\"", "Smith, John", 1},
      {"the first stop is the father", "ENTER", "Smith, William", 0},
      {"down to the spouse", "DOWN ENTER", "Jones, Mary", 0},
      {"down to the first child", "DOWN DOWN ENTER", "Smith, Ann", 0},
      {"down to the second child", "DOWN DOWN DOWN ENTER", "Smith, Bob", 0},
      {"past the last stop", "DOWN DOWN DOWN DOWN ENTER", "Smith, Bob", 1},
      {"child, then its mother", "DOWN DOWN ENTER \"m\"", "Jones, Mary", 0},
  };
  for (const Case& c : cases) {
    tav::test::SuiteResult r = run(std::string(c.keys) + " SNAP");
    EXPECT_NE(r.row(1, 4).find(c.shown), std::string::npos) << c.name << ": " << r.row(1, 4);
    EXPECT_EQ(r.tones, c.tones) << c.name;
  }
}

// The second search fails while Bob is current. Its message gives the valid range, 1 to 6 for this
// family, and accounts for the single tone.
TEST_F(TavrenTest, FindById) {
  write_family();
  tav::test::SuiteResult r = run("F1 \"1\" \"4\" ENTER SNAP F1 \"1\" \"99\" ENTER SNAP");
  EXPECT_NE(r.row(1, 4).find("Smith, Bob"), std::string::npos) << r.row(1, 4);
  EXPECT_EQ(line25(r, 2), "No person with ID 99 (IDs 1 to 6)...");
  EXPECT_EQ(r.tones, 1);
}

// The typed name is in small letters, so the match ignores case. The order is by given name, IDs
// 3, 4, 1, 5, not by ID. The highlight starts on Ann, so two DOWNs and ENTER choose John.
TEST_F(TavrenTest, FindByNameListsTheMatchesInNameOrder) {
  write_family();
  tav::test::SuiteResult r = run("F1 \"2\" \"smith\" ENTER SNAP DOWN DOWN ENTER SNAP");
  EXPECT_NE(r.row(1, 2).find("Persons named smith"), std::string::npos) << r.row(1, 2);
  EXPECT_EQ(r.text_at(1, 4, 3, 16), "    3 Smith, Ann");
  EXPECT_EQ(r.text_at(1, 5, 3, 16), "    4 Smith, Bob");
  EXPECT_EQ(r.text_at(1, 6, 3, 17), "    1 Smith, John");
  EXPECT_EQ(r.text_at(1, 7, 3, 20), "    5 Smith, William");
  // A blank fifth row shows that Smyth is left out: exact matches were found, so names that merely
  // sound alike are not added.
  EXPECT_EQ(r.text_at(1, 8, 3, 30), std::string(30, ' '));
  EXPECT_NE(r.row(2, 4).find("Smith, John"), std::string::npos) << r.row(2, 4);
  EXPECT_EQ(r.tones, 0);
}

// A single small letter is enough for the given names: "w" picks William out of the four Smiths,
// and the row after him is blank.
TEST_F(TavrenTest, FindByNameWithGivenNames) {
  write_family();
  tav::test::SuiteResult r = run("F1 \"2\" \"Smith\" TAB \"w\" ENTER SNAP");
  EXPECT_EQ(r.text_at(1, 4, 3, 20), "    5 Smith, William");
  EXPECT_EQ(r.text_at(1, 5, 3, 30), std::string(30, ' '));
}

TEST_F(TavrenTest, FindByNameFallsBackToSoundex) {
  write_family();
  // "Smithe" matches nobody exactly; Smith and Smyth share its code S530.
  tav::test::SuiteResult r = run("F1 \"2\" \"Smithe\" ENTER SNAP");
  EXPECT_NE(r.row(1, 2).find("Names that sound like Smithe"), std::string::npos) << r.row(1, 2);
  // The four Smiths fill rows 4 to 7, so Jane Smyth comes fifth, on row 8. Brown has the code
  // B650, which nobody here shares, so that search ends in the message and a tone.
  EXPECT_EQ(r.text_at(1, 8, 3, 17), "    6 Smyth, Jane");
  tav::test::SuiteResult none = run("F1 \"2\" \"Brown\" ENTER SNAP");
  EXPECT_EQ(line25(none, 1), "No person found by that name...");
  EXPECT_EQ(none.tones, 1);
}

// PGDN first makes Mary current, so staying on her can be told from falling back to the opening
// person, John. Escape is tried from the find menu and from the list of matches.
TEST_F(TavrenTest, EscapeLeavesFindWithTheSamePerson) {
  write_family();
  tav::test::SuiteResult r = run("PGDN F1 ESC SNAP F1 \"2\" \"Smith\" ENTER ESC SNAP");
  EXPECT_NE(r.row(1, 4).find("Jones, Mary"), std::string::npos);
  EXPECT_NE(r.row(2, 4).find("Jones, Mary"), std::string::npos);
  EXPECT_EQ(r.tones, 0);
}

// PGDN, F3 and F4 need a person to work on; the three tones match these three keys, and the
// program keeps running.
TEST_F(TavrenTest, AnEmptyDatabaseSaysSo) {
  write_empty();
  tav::test::SuiteResult r = run("SNAP PGDN F3 F4 SNAP");
  EXPECT_EQ(line25(r, 1), "No persons in this database: F2 adds one");
  EXPECT_EQ(r.tones, 3);
}

// The other builder writes its address file over the family's, but its name and misc files under
// different names. TAVREN then opens the family's name file beside an address file with a
// different stamp, which is the mismatch it must refuse.
TEST_F(TavrenTest, AnUnmatchedAddressFileIsRefusedAtOpening) {
  write_family();
  db::DatabaseBuilder other;
  other.person("Other", "Person", 'M');
  other.set_stamp({1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(
      other.write(host_, {.name = "OTHER.NAM", .address = "C:TAVREN  .ADR", .misc = "OTHER.OTH"})
          .ok());
  tav::test::SuiteResult r = run("SNAP");
  EXPECT_NE(line25(r, 1, 1).find("Unmatched NAME & ADDRESS Files..."), std::string::npos)
      << line25(r, 1, 1);
}

}  // namespace
}  // namespace tav::tavren::test
