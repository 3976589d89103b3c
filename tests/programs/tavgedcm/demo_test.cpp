// The demo database: its exports in the three dialects byte for byte, and the round trip of
// the old dialects on it and on a larger generated family.
#include "common/database/demo_family.h"
#include "tests/programs/tavgedcm/validate_fixture.h"

namespace tav::tavgedcm::test {
namespace {

// A family of some hundred persons: couples over generations, second marriages with
// children of both, children without a known mother, comments and places.
void build_generated(db::DatabaseBuilder& b, int couples) {
  for (int k = 0; k < couples; ++k) {
    const std::string n = std::to_string(k);
    const int h = b.person("Surname" + std::to_string(k % 17), "Given " + n, 'M')
                      .born(1800 + k % 90, (k % 12 + 1) * 100 + k % 28 + 1)
                      .birth_place("Town " + std::to_string(k % 23));
    const int w = b.person("Maiden" + std::to_string(k % 13), "Wife " + n, 'F').born(1802 + k % 90);
    b.marry(h, w).on(1825 + k % 80, 601).place("Church " + std::to_string(k % 7));
    for (int c = 0; c < k % 4; ++c) {
      b.person("Surname" + std::to_string(k % 17), "Child " + n + "-" + std::to_string(c),
               c % 2 ? 'F' : 'M')
          .born(1830 + k % 80 + c)
          .parents(h, w)
          .comment(c == 1 ? "A child with a note that runs over more than one comment record "
                            "of thirty-eight characters."
                          : "");
    }
    if (k % 5 == 0) {
      const int w2 = b.person("Second" + n, "Wife", 'F');
      b.marry(h, w2).on(1850 + k % 40);
      b.person("Surname" + std::to_string(k % 17), "Late " + n, 'M').parents(h, w2).born(1860);
      b.person("Surname" + std::to_string(k % 17), "Lone " + n, 'F').parents(h, 0);
    }
  }
}

TEST(Demo, ExportsOfTheDemoDatabase) {
  Session s;
  db::DatabaseBuilder b = db::demo_family();
  s.write_database(b);
  auto d = s.open();
  expect_golden("demo_paf21.ged", export_all(*d, Dialect::kPaf21));
  expect_golden("demo_paf20.ged", export_all(*d, Dialect::kPaf20));
  expect_golden("demo_551.ged", export_all(*d, Dialect::kGedcom551));
}

TEST(Demo, RoundTripOfDemoAndGeneratedDatabases) {
  struct Case {
    const char* name;
    bool demo;
    Dialect dialect;
  };
  const Case cases[] = {{"demo PAF 2.1", true, Dialect::kPaf21},
                        {"demo PAF 2.0", true, Dialect::kPaf20},
                        {"generated PAF 2.1", false, Dialect::kPaf21},
                        {"generated PAF 2.0", false, Dialect::kPaf20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    db::DatabaseBuilder b;
    if (c.demo) {
      b = db::demo_family();
    } else {
      build_generated(b, 120);
    }
    s.write_database(b);
    std::string first;
    {
      auto d = s.open();
      first = export_all(*d, c.dialect);
    }
    const ImportResult r = import_text(s, first, c.dialect);
    EXPECT_EQ(r.persons, b.person_count());
    EXPECT_EQ(r.counts[kTypeUnprocessed], 0);
    for (const std::string& fault : validation_faults(s)) ADD_FAILURE() << fault;
    auto d = s.open();
    const std::string second = export_all(*d, c.dialect);
    // What changes is what the dialect cannot carry (see round_trip_test.cpp) and the
    // numbers of parents-only families, which come back as marriage records ("Parent REC")
    // and are numbered where the chains meet them; a third round changes nothing.
    Session again;
    (void)import_text(again, second, c.dialect);
    auto d2 = again.open();
    EXPECT_TRUE(export_all(*d2, c.dialect) == second);
  }
}

}  // namespace
}  // namespace tav::tavgedcm::test
