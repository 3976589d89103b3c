// The export of a fixture database in both old dialects, byte for byte.
#include "tests/programs/tavgedcm/gedcom_fixture.h"

namespace tav::tavgedcm::test {
namespace {

TEST(ExportGolden, BothDialectsOfTheFixtureFamily) {
  struct Case {
    const char* name;
    Dialect dialect;
    int mask;
    const char* golden;
  };
  const Case cases[] = {
      {"PAF 2.1, every type", Dialect::kPaf21, kInitialMask, "family_paf21.ged"},
      {"PAF 2.0, every type", Dialect::kPaf20, kInitialMask, "family_paf20.ged"},
      {"PAF 2.1, families off", Dialect::kPaf21, kMaskPlaces | kMaskNotes,
       "family_paf21_nofam.ged"},
  };
  Session s;
  db::DatabaseBuilder b;
  build_family(b);
  s.write_database(b);
  auto d = s.open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_golden(c.golden, export_all(*d, c.dialect, c.mask));
  }
}

}  // namespace
}  // namespace tav::tavgedcm::test
