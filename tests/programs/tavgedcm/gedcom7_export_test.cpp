// The GEDCOM 7.0 export: byte for byte on the fixture family, valid for the structure
// checker made from the standard's tables, and read back by the 7.0 import into a database
// that equals the one written out, record by record, in everything 7.0 carries. The same for
// the demo database and for a generated family of several generations.
#include "common/database/demo_family.h"
#include "programs/tavgedcm/export_70.h"
#include "tests/programs/tavgedcm/gedcom7_fixture.h"

namespace tav::tavgedcm::test {
namespace {

// A date here is a year plus month times 100 plus day: 203 is 3 February, 1200 is December without
// a day and 0 leaves the year alone. The period_70 calls cover a full period, a missing end, a
// missing start and the year 9999, which yields no text.
TEST(Export70, PiecesOfTheFile) {
  EXPECT_EQ(dialect_for_dest("7.0    "), Dialect::kGedcom70);
  // GEDCOM 7 doubles an @ only at the start of a value, so the one inside a@b stays single.
  EXPECT_EQ(escape_70("@home and a@b"), "@@home and a@b");
  EXPECT_EQ(period_70(1850, 203, 1860, 0), "FROM 3 FEB 1850 TO 1860");
  EXPECT_EQ(period_70(1850, 0, 0, 0), "FROM 1850");
  EXPECT_EQ(period_70(0, 0, 1860, 1200), "TO DEC 1860");
  EXPECT_EQ(period_70(9999, 0, 0, 0), "");
}

// The checker itself: each fault it must find.
TEST(Export70, CheckerFindsEachFault) {
  const std::string head = "0 HEAD\n1 GEDC\n2 VERS 7.0\n";
  struct Case {
    const char* name;
    std::string body;
    // An empty string marks a body the checker must accept without findings.
    const char* finding;  // a part of the first finding
  };
  const Case cases[] = {
      {"valid", "0 @I1@ INDI\n1 SEX F\n", ""},
      {"bad cross-reference", "0 @i1@ INDI\n", "not a line"},
      {"level skipped", "0 @I1@ INDI\n2 SEX F\n", "skips a level"},
      {"tag out of place", "0 @I1@ INDI\n1 HUSB @I1@\n", "HUSB is not allowed in record-INDI"},
      {"cardinality", "0 @I1@ INDI\n1 SEX F\n1 SEX M\n", "SEX more than 1 times"},
      {"required substructure", "0 @U1@ SUBM\n", "NAME missing"},
      {"enumeration", "0 @I1@ INDI\n1 SEX female\n", "not in the set"},
      {"date", "0 @I1@ INDI\n1 BIRT\n2 DATE 31 FEB 1850\n", "not a DateValue"},
      {"date phrase", "0 @I1@ INDI\n1 BIRT\n2 DATE about 1850\n", "not a DateValue"},
      {"CONC", "0 @I1@ INDI\n1 NOTE a\n2 CONC b\n", "CONC is not GEDCOM 7"},
      {"pointer to nothing", "0 @I1@ INDI\n1 FAMC @F9@\n", "points to no FAM record"},
      {"one-sided link", "0 @I1@ INDI\n0 @F1@ FAM\n1 CHIL @I1@\n", "no counterpart"},
      {"undeclared extension", "0 @I1@ INDI\n1 _MILT Private\n", "not in SCHMA"},
      {"single @", "0 @I1@ INDI\n1 NOTE @home\n", "single @"},
      {"Y only", "0 @I1@ INDI\n1 DEAT yes\n", "only Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The body is set between a header and a trailer, so it has to be whole lines, each with its
    // newline.
    const std::vector<std::string> f = check_gedcom7(head + c.body + "0 TRLR\n");
    if (std::string(c.finding).empty()) {
      EXPECT_TRUE(f.empty()) << f.front();
    } else {
      ASSERT_FALSE(f.empty());
      // Only the first finding is compared. A body that raises several is still good for its case
      // as long as the wanted one is reported first.
      EXPECT_NE(f.front().find(c.finding), std::string::npos) << f.front();
    }
  }
}

TEST(Export70, FixtureFamilyGoldenValidAndReadBack) {
  Session s;
  db::DatabaseBuilder b;
  build_family(b);
  // The note is longer than the 38 characters of one comment record, so its text runs over
  // several. It also carries an @ inside a line and a backslash, which is the line break of a
  // comment chain.
  b.person("Long", "Note", 'M')
      .comment(std::string(300, 'x') + " end, and @user and user@example.org\\second line");
  s.write_database(b);
  expect_golden("family_70.ged", round_trip(s));
}

TEST(Export70, DemoDatabaseValidAndReadBack) {
  Session s;
  db::DatabaseBuilder b = db::demo_family();
  s.write_database(b);
  const std::string text = round_trip(s);
  expect_golden("demo_70.ged", text);
  // What the demo holds beyond the persons and families goes out too.
  for (const char* part : {"1 RESI\r\n2 DATE FROM 1815 TO 1861\r\n2 ADDR Upper Valley Farm",
                           "1 EDUC College, Medicine, Latin, MD\r\n2 DATE FROM 1863 TO JUN 1867",
                           "1 OCCU Physician", "1 _MILT Corporal, 103rd Infant\r\n2 TYPE Killed",
                           "1 _MEDI Diabetes", "2 TAG _MILT https://", "2 PEDI ADOPTED", "3 QUAY 3",
                           "3 TIME 08:30", "2 PHON 617-055-1212"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

// A family of several generations with every kind of date, flag, place and note.
void build_generations(db::DatabaseBuilder& b) {
  // The seed is fixed, so the draws repeat from run to run. The unsigned product wraps at 2^32,
  // and the upper 16 bits give a number from 0 to n - 1: the first call leaves 3429651764 in seed,
  // whose upper half is 52332, so next(4) is 0 and the first couple has one child.
  uint32_t seed = 7;
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
  };
  std::vector<std::pair<int, int>> couples;
  const int first = b.person("Root", "Adam", 'M').born(1700, 101);
  const int eve = b.person("Stem", "Eve", 'F').born(1702).birth_uncertain();
  b.marry(first, eve).on(1720, 505).place("Old Town");
  couples.push_back({first, eve});
  // The list grows while it is walked, hence the index and the copied pair: push_back may move the
  // elements. The limit is tested between couples, so one last couple can add up to four children
  // with four spouses, 167 persons at most.
  for (size_t k = 0; k < couples.size() && b.person_count() < 160; ++k) {
    const auto [father, mother] = couples[k];
    const int kids = 1 + next(4);
    for (int c = 0; c < kids; ++c) {
      const bool male = next(2) == 0;
      const int year = 1720 + static_cast<int>(k) * 3 + c * 2;
      // Days end at 28 so that they exist in February too. Draws of 1 for the month and 2 for the
      // day give 203, 3 February; one draw in three leaves the year alone.
      auto child =
          b.person("Gen" + std::to_string(k), "Child " + std::to_string(c), male ? 'M' : 'F')
              .born(year, next(3) == 0 ? 0 : (1 + next(12)) * 100 + 1 + next(28))
              .parents(father, mother);
      if (next(4) == 0) child.birth_place("Parish " + std::to_string(next(50)));
      if (next(3) == 0) child.died(next(5) == 0 ? db::kUnknownDateYear : year + 40 + next(40));
      if (next(6) == 0) child.death_confirmed();
      if (next(7) == 0) child.birth_uncertain();
      if (next(8) == 0) child.father_link(1 + next(2));
      if (next(5) == 0)
        child.comment("Note of " + std::to_string(child.id()) + "\\with a second line");
      // A time is hours times 100 plus minutes, so 8 and 30 give 830.
      if (next(9) == 0) child.birth_time(100 * next(24) + next(60));
      if (next(3) != 0) {
        const int spouse =
            b.person("In" + std::to_string(k), "Spouse", male ? 'F' : 'M').born(year + 1);
        // The husband goes first here and in the pair pushed below, because the loop unpacks a
        // couple as father and mother.
        auto m = male ? b.marry(child, spouse) : b.marry(spouse, child);
        m.on(year + 22, next(2) == 0 ? 0 : 601);
        if (next(6) == 0) m.divorced(year + 30, 0).end_place("Court " + std::to_string(next(9)));
        if (next(4) == 0) m.comment("Married @ the chapel");
        couples.push_back(male ? std::pair{child.id(), spouse} : std::pair{spouse, child.id()});
      }
    }
  }
}

TEST(Export70, GeneratedFamilyValidAndReadBack) {
  Session s;
  db::DatabaseBuilder b;
  build_generations(b);
  s.write_database(b);
  // The returned text is not needed: there is no golden file for this family, and round_trip
  // reports its own failures.
  round_trip(s);
}

}  // namespace
}  // namespace tav::tavgedcm::test
