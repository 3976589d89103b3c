// A transfer file written by the export, imported into an empty database and exported again,
// gives the same file: persons, families, places, notes and the order of every chain. PAF 2.0
// cannot carry a confirmed date and neither dialect a blank sex (a wife comes back "F").
#include <map>

#include "tests/programs/tavgedcm/gedcom_fixture.h"

namespace tav::tavgedcm::test {
namespace {

// Lines of `a` that `b` lacks (as a multiset).
std::vector<std::string> lines_missing(const std::string& a, const std::string& b) {
  std::map<std::string, int> in_b;
  std::istringstream sb(b);
  for (std::string l; std::getline(sb, l);) ++in_b[l];
  std::vector<std::string> missing;
  std::istringstream sa(a);
  for (std::string l; std::getline(sa, l);) {
    if (in_b[l]-- <= 0) missing.push_back(l);
  }
  return missing;
}

std::string round_trip(Session& s, const std::string& text, Dialect d) {
  const ImportResult r = import_text(s, text, d);
  EXPECT_EQ(r.counts[kTypeUnprocessed], 0);
  auto db = s.open();
  return export_all(*db, d);
}

TEST(RoundTrip, ExportImportExportGivesTheSameFile) {
  struct Case {
    const char* name;
    Dialect dialect;
    std::vector<std::string> lost;    // lines of the first export the dialect cannot carry
    std::vector<std::string> gained;  // and what they come back as
  };
  const Case cases[] = {
      {"PAF 2.1", Dialect::kPaf21, {}, {"1 SEX F\r"}},
      {"PAF 2.0", Dialect::kPaf20, {"2 DATE 99990000 \r"}, {"1 SEX F\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    db::DatabaseBuilder b;
    build_family(b);
    s.write_database(b);
    std::string first;
    {
      auto d = s.open();
      first = export_all(*d, c.dialect);
    }
    const std::string second = round_trip(s, first, c.dialect);
    EXPECT_EQ(lines_missing(first, second), c.lost);
    EXPECT_EQ(lines_missing(second, first), c.gained);
    // The second round changes nothing more.
    s.block.file_names[fn::kNameFile] = "NEW.NAM";
    Session again;
    EXPECT_EQ(round_trip(again, second, c.dialect), second);
  }
}

}  // namespace
}  // namespace tav::tavgedcm::test
