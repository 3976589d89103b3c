// Every transfer file of the shared collection imports into an empty database without a
// crash or a hang, with its unprocessed lines counted, and leaves a database in which the
// pointer validation finds nothing. The counts are printed for the record.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/programs/tavgedcm/gedcom7_fixture.h"

namespace tav::tavgedcm::test {
namespace {

std::string shared_folder() {
  return std::string(TAV_SOURCE_DIR) + "/../shared/data/gedcom";
}

bool have_perl_gedcom() {
  return std::system("perl -MGedcom -e 1 >/dev/null 2>&1") == 0;
}

std::string perl_findings(Session& s, const std::string& text) {
  s.dir.write("export.ged", text);
  const std::string cmd = "perl " + std::string(TAV_SOURCE_DIR) +
                          "/tests/programs/tavgedcm/validate_gedcom.pl " +
                          s.dir.file("export.ged") + " > " + s.dir.file("findings.txt") + " 2>&1";
  const int status = std::system(cmd.c_str());
  return status == 0 ? std::string() : s.dir.read("findings.txt");
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(SharedFiles, EveryFileImportsAndValidates) {
  if (!std::filesystem::is_directory(shared_folder())) {
    GTEST_SKIP() << "no shared transfer files at " << shared_folder();
  }
  std::vector<std::string> paths;
  for (const auto& e : std::filesystem::directory_iterator(shared_folder())) {
    if (e.path().extension() == ".ged") paths.push_back(e.path().string());
  }
  std::sort(paths.begin(), paths.end());
  ASSERT_FALSE(paths.empty());
  std::printf("%-28s %7s %7s %7s %7s %7s\n", "file", "persons", "famil.", "places", "notes",
              "unproc.");
  for (const std::string& path : paths) {
    const std::string name = std::filesystem::path(path).filename().string();
    SCOPED_TRACE(name);
    Session s;
    const ImportResult r = import_text(s, read_file(path), Dialect::kPaf21, kInitialMask, true);
    std::printf("%-28s %7d %7d %7d %7d %7d\n", name.c_str(), r.counts[kTypeNames],
                r.counts[kTypeFamilies], r.counts[kTypePlaces], r.counts[kTypeNotes],
                r.counts[kTypeUnprocessed]);
    EXPECT_GT(r.counts[kTypeNames], 0);
    const std::vector<std::string> faults = validation_faults(s);
    for (size_t k = 0; k < faults.size() && k < 5; ++k) ADD_FAILURE() << faults[k];
    // What was imported goes out again in every dialect, and the 5.5.1 file comes back in.
    auto d = s.open();
    for (Dialect dialect : {Dialect::kPaf20, Dialect::kPaf21}) {
      const std::string text = export_all(*d, dialect);
      EXPECT_NE(text.find(dialect == Dialect::kPaf20 ? "0 EOF \r\n" : "0 TRLR\r\n"),
                std::string::npos);
    }
    const std::string modern = export_all(*d, Dialect::kGedcom551);
    // Files with long notes, links and characters of many sets: valid for the Gedcom module.
    if ((name == "gramps-sample.ged" || name == "kennedy.ged" || name == "bach.ged") &&
        have_perl_gedcom()) {
      EXPECT_EQ(perl_findings(s, modern), "");
    }
    d.reset();
    // And as GEDCOM 7.0: valid for the structure checker, read back the same.
    round_trip(s);
    Session again;
    const ImportResult back = import_text(again, modern, Dialect::kPaf21);
    EXPECT_EQ(back.persons, r.persons);
    for (const std::string& fault : validation_faults(again)) ADD_FAILURE() << fault;
  }
}

}  // namespace
}  // namespace tav::tavgedcm::test
