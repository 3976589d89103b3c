/*
 * Cuts screen cells out of a UTF-8 snapshot row, and compares report text byte for byte with a
 * file in the source tree.
 */
#include "tests/support/report_checks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tav::test {

namespace fs = std::filesystem;

std::string snapshot_cells(const std::string& row, int col, int len) {
  std::string out;
  int c = 1;
  for (size_t i = 0; i < row.size() && c < col + len;) {
    unsigned char b = static_cast<unsigned char>(row[i]);
    // The first byte gives the length of the character: 0xC9 is below 0xE0, so 2 bytes; 0xE2 is
    // below 0xF0, so 3. Either way c moves on by one cell.
    size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (c >= col) out += n == 1 ? row.substr(i, 1) : "?";
    i += n;
    ++c;
  }
  return out;
}

void expect_golden_file(std::string_view folder, const std::string& name,
                        const std::string& actual) {
  const fs::path path = fs::path(TAV_SOURCE_DIR) / "tests/golden" / folder / name;
  // Only the presence of the variable counts, not its value; nothing is compared on this path.
  if (std::getenv("TAV_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() != actual) {
    std::ofstream(path.string() + ".actual", std::ios::binary) << actual;
    ADD_FAILURE() << "report differs from " << path << " (actual beside it; TAV_UPDATE_GOLDEN=1 "
                  << "regenerates)";
  }
}

}  // namespace tav::test
