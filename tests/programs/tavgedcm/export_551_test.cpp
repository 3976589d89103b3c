// The GEDCOM 5.5.1 export: byte for byte on the fixture family, and valid for the Gedcom
// module of Perl (and, when Gramps is installed, read back by Gramps).
#include "programs/tavgedcm/export_551.h"

#include <cstdlib>
#include <filesystem>

#include "common/database/demo_family.h"
#include "tests/programs/tavgedcm/gedcom_fixture.h"

namespace tav::tavgedcm::test {
namespace {

bool have_perl_gedcom() {
  return std::system("perl -MGedcom -e 1 >/dev/null 2>&1") == 0;
}

// The findings of the Perl Gedcom module's validation of `text` (empty: none).
std::string perl_findings(Session& s, const std::string& text) {
  s.dir.write("export.ged", text);
  const std::string cmd = "perl " + std::string(TAV_SOURCE_DIR) +
                          "/tests/programs/tavgedcm/validate_gedcom.pl " +
                          s.dir.file("export.ged") + " > " + s.dir.file("findings.txt") + " 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string findings = s.dir.read("findings.txt");
  return status == 0 ? findings : "exit " + std::to_string(status) + ": " + findings;
}

TEST(Export551, DatesAndText) {
  EXPECT_EQ(date_551(1850, 203), "3 FEB 1850");
  EXPECT_EQ(date_551(1850, 200), "FEB 1850");
  EXPECT_EQ(date_551(1850, 3), "1850");  // no day without a month
  EXPECT_EQ(date_551(1850, 1300), "1850");
  EXPECT_EQ(date_551(9999, 101), "");
  EXPECT_EQ(date_551(0, 101), "");
  EXPECT_EQ(escape_551("a@b"), "a@@b");
}

TEST(Export551, FixtureFamilyGoldenAndValid) {
  Session s;
  db::DatabaseBuilder b;
  build_family(b);
  b.person("Long", "Note", 'M').comment(std::string(300, 'x') + " end, and user@example.org");
  s.write_database(b);
  auto d = s.open();
  const std::string text = export_all(*d, Dialect::kGedcom551);
  expect_golden("family_551.ged", text);
  if (!have_perl_gedcom()) GTEST_SKIP() << "the Perl Gedcom module is not installed";
  EXPECT_EQ(perl_findings(s, text), "");
}

TEST(Export551, DemoDatabaseIsValid) {
  if (!have_perl_gedcom()) GTEST_SKIP() << "the Perl Gedcom module is not installed";
  Session s;
  db::DatabaseBuilder b = db::demo_family();
  s.write_database(b);
  auto d = s.open();
  EXPECT_EQ(perl_findings(s, export_all(*d, Dialect::kGedcom551)), "");
}

// Records of a kind in a transfer file ("INDI", "FAM").
int records(const std::string& text, const std::string& kind) {
  int n = 0;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.rfind("0 @", 0) == 0 && l.size() > kind.size() &&
        l.compare(l.size() - kind.size() - 1, kind.size() + 1, " " + kind) == 0) {
      ++n;
    }
  }
  return n;
}

// Gramps reads the file into a new family tree (in a home folder of the test's own) and
// writes it out again with every person and family.
TEST(Export551, GrampsReadsEveryPersonAndFamily) {
  if (std::system("command -v gramps >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "Gramps is not installed";
  }
  Session s;
  db::DatabaseBuilder b = db::demo_family();
  s.write_database(b);
  auto d = s.open();
  const std::string text = export_all(*d, Dialect::kGedcom551);
  s.dir.write("export.ged", text);
  const std::string cmd = "cd " + s.dir.path() + " && GRAMPSHOME=" + s.dir.path() +
                          " gramps -y -C TavrennaTest -i export.ged -e back.ged > gramps.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << s.dir.read("gramps.log");
  const std::string back = s.dir.read("back.ged");
  EXPECT_EQ(records(back, "INDI"), records(text, "INDI"));
  EXPECT_EQ(records(back, "FAM"), records(text, "FAM"));
}

}  // namespace
}  // namespace tav::tavgedcm::test
