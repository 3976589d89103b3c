// TAVGEDCM with GEDCOM 7.0 through its screens: the demo database written with "7.0" in the
// header's DEST field (the residences read from the address file too), valid for the
// structure checker, and read back by F5 into a new database that carries the same persons.
#include "common/database/demo_family.h"
#include "common/database/new_database.h"
#include "tests/programs/tavgedcm/gedcom7_fixture.h"
#include "tests/support/suite_run.h"

namespace tav::tavgedcm::test {
namespace {

tav::test::SuiteResult run_keys(const std::string& keys) {
  return tav::test::run_suite_with(
      {.program = "TAVGEDCM", .keys = keys, .block = initialized_block()});
}

TEST(ProgramGedcom7, ExportAndImportThroughTheScreens) {
  Session s;
  db::DatabaseBuilder b = db::demo_family();
  s.write_database(b);
  const std::vector<std::string> before = carried_database(s);
  ASSERT_EQ(before.size(), 41u);
  // ALL records, ID order, DEST "7.0" in the header panel, drive C, the messages, the end.
  const auto w =
      run_keys("F4 \"1\" \"2\" TAB TAB TAB TAB TAB TAB \"7.0    \" F1 \"C\" ENTER ENTER");
  const std::string text = s.dir.read("TRANSFER.GED");
  ASSERT_EQ(text.rfind("0 HEAD\r\n1 GEDC\r\n2 VERS 7.0\r\n", 0), 0u) << w.log;
  for (const std::string& f : check_gedcom7(text)) ADD_FAILURE() << f;
  EXPECT_NE(text.find("1 RESI\r\n2 DATE FROM 1 SEP 1868 TO 1882\r\n2 ADDR 4 Elm Row"),
            std::string::npos);
  // A new database; the maximums as found, PAF 2.1 asked for (the file's own rules are
  // used), no printing, no long places to notes, continue.
  for (const char* f : {"TAVREN.NAM", "TAVREN.ADR", "TAVREN.OTH"}) {
    std::remove(s.dir.file(f).c_str());
  }
  ASSERT_TRUE(db::create_database(host(), {}, db::kDefaultStamp).ok());
  const auto r = run_keys("F5 ENTER ENTER \"2\" \"N\" \"N\" \"Y\" ENTER");
  EXPECT_EQ(r.tones, 0) << r.log;
  const std::vector<std::string> after = carried_database(s);
  EXPECT_EQ(after.size(), before.size());
  expect_same_carried(before, after);
  for (const std::string& fault : validation_faults(s)) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace tav::tavgedcm::test
