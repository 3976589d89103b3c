// The inputs with which the fuzz target of the import once found a fault (fuzz/corpus/
// gedcom_import/regress-*, once mended): each imports into an empty database without a crash
// and leaves nothing for the pointer validation to find or repair.
#include <filesystem>

#include "tests/programs/tavgedcm/validate_fixture.h"

namespace tav::tavgedcm::test {
namespace {

constexpr std::string_view kPartMark = "#%TAV-FILE%#";

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(FuzzFindings, EachImportsAndValidates) {
  const std::string folder = std::string(TAV_SOURCE_DIR) + "/fuzz/corpus/gedcom_import";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no " << folder;
  int inputs = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("regress-", 0) != 0) continue;  // crash-* are findings still open
    SCOPED_TRACE(name);
    std::string text = read_all(e.path().string());
    uint8_t options = 1;  // the fuzz target's default: PAF 2.1, every type
    const size_t mark = text.find(kPartMark);
    if (mark != std::string::npos) {
      const std::string rest = text.substr(mark + kPartMark.size());
      if (!rest.empty()) options = static_cast<uint8_t>(rest[0]);
      if (rest.find(kPartMark) != std::string::npos) continue;  // into a given database
      text.resize(mark);
    }
    const Dialect dialect = (options & 3) == 0 ? Dialect::kPaf20 : Dialect::kPaf21;
    int mask = kInitialMask;
    if ((options & 4) != 0) mask &= ~kMaskPlaces;
    if ((options & 8) != 0) mask &= ~kMaskFamilies;
    if ((options & 16) != 0) mask &= ~kMaskNotes;
    Session s;
    (void)import_text(s, text, dialect, mask, (options & 32) != 0);
    for (const std::string& fault : validation_faults(s)) {
      // A parent of the other sex than its role (as the file gives it) is reported only.
      if (fault.find("has SEX=") == std::string::npos) ADD_FAILURE() << fault;
    }
    ++inputs;
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace tav::tavgedcm::test
