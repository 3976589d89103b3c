// Every transfer file of the shared collection imports into an empty database without a
// crash or a hang, with its unprocessed lines counted, and leaves a database in which the
// pointer validation finds nothing. The counts are printed for the record.
#include <cstdio>
#include <filesystem>

#include "tests/programs/tavgedcm/validate_fixture.h"

namespace tav::tavgedcm::test {
namespace {

std::string shared_folder() { return std::string(TAV_SOURCE_DIR) + "/../shared/data/gedcom"; }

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
    d.reset();
    Session again;
    const ImportResult back = import_text(again, modern, Dialect::kPaf21);
    EXPECT_EQ(back.persons, r.persons);
    for (const std::string& fault : validation_faults(again)) ADD_FAILURE() << fault;
  }
}

}  // namespace
}  // namespace tav::tavgedcm::test
