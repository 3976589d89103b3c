// A family entered through TAVREN's screens (parents, marriages, children, notes,
// residences) holds what the test builder's family holds: TAVGROUP prints both alike, and
// the family goes out through a GEDCOM export and comes back in through the import
// unchanged.
#include <string>

#include "tests/programs/tavren/fixture.h"

namespace tav::tavren::test {
namespace {

// John, Mary, their marriage with its note, Ann as their child, the couple's residence:
// the keys of examples/new-family.keys.
const std::string kNewFamily =
    "F2 \"Smith\" ENTER \"John\" ENTER \"M\" \"3 Feb 1850\" ENTER \"Boston\" F1 "
    "F2 \"Jones\" ENTER \"Mary\" ENTER \"F\" \"1852\" F1 "
    "PGUP F6 \"A\" \"2\" ENTER \"12 Jun 1872\" ENTER \"Salem\" F1 "
    "F8 \"1\" \"Married at the First Church.\" F1 "
    "F7 \"A\" ENTER \"Ann\" ENTER \"F\" \"1873\" F1 "
    "F8 \"2\" F2 \"12 Elm Street\" ENTER ENTER \"Salem\" F1 ESC ";

void build_new_family(db::DatabaseBuilder& b) {
  const int john = b.person("Smith", "John", 'M').born(1850, 203).birth_place("Boston");
  const int mary = b.person("Jones", "Mary", 'F').born(1852);
  db::DatabaseBuilder::MarriageRef m = b.marry(john, mary).on(1872, 612).place("Salem");
  m.comment("Married at the First Church.");
  m.address().lines("12 Elm Street").city("Salem");
  b.person("Smith", "Ann", 'F').born(1873).parents(john, mary);
}

// TAVGROUP's report of ID 1 (all information items) in REPORT.FIL.
const std::string kGroupReport = "F3 \"1\" CTRL-END \"1\" ENTER F4 \"3\" ENTER \"N\" \"3\" SPACE ";

TEST_F(TavrenTest, AFamilyEnteredHerePrintsAsTheBuilderFamily) {
  write_empty();
  tav::test::SuiteResult entered = run(kNewFamily);
  EXPECT_EQ(entered.tones, 0);
  tav::test::SuiteResult printed = run_program("TAVGROUP", kGroupReport);
  const std::string here = report();
  ASSERT_NE(here.find("Married at the First Church."), std::string::npos) << printed.log;
  expect_golden("new_family_group.txt", here);

  tav::test::TempDir other;
  db::DatabaseBuilder b;
  build_new_family(b);
  write(b);
  run_program("TAVGROUP", kGroupReport);
  EXPECT_EQ(report(), here);
}

TEST_F(TavrenTest, AFamilyEnteredHereGoesThroughGedcomUnchanged) {
  write_empty();
  run(kNewFamily);
  const std::string kExport = "F4 \"1\" \"2\" \"Tester\" F1 \"C\" ";
  run_program("TAVGEDCM", kExport);
  const std::string exported = dir_.read("TRANSFER.GED");
  ASSERT_NE(exported.find("Married at the First Church."), std::string::npos);
  run_program("TAVGROUP", kGroupReport);
  const std::string printed = report();

  tav::test::TempDir other;
  write_empty();
  other.write("TRANSFER.GED", exported);
  run_program("TAVGEDCM", "F5 ENTER ENTER \"2\" \"N\" \"N\" SPACE SPACE ");
  run_program("TAVGROUP", kGroupReport);
  EXPECT_EQ(report(), printed);
  run_program("TAVGEDCM", kExport);
  EXPECT_EQ(other.read("TRANSFER.GED"), exported);
}

}  // namespace
}  // namespace tav::tavren::test
