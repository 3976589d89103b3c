// Checks shared by the report programs' tests: screen cells of a snapshot row, and report
// text compared with a golden file under tests/golden/<folder>/.
#pragma once

#include <string>
#include <string_view>

namespace tav::test {

// Columns `col` ... `col + len - 1` of a snapshot row, counted in screen cells rather than
// UTF-8 bytes; a cell holding a non-ASCII character reads as "?".
std::string snapshot_cells(const std::string& row, int col, int len);

// Compares `actual` with tests/golden/<folder>/<name>. On a mismatch the actual text is
// written beside the golden file as <name>.actual; TAV_UPDATE_GOLDEN=1 rewrites the golden
// file instead of comparing.
void expect_golden_file(std::string_view folder, const std::string& name,
                        const std::string& actual);

}  // namespace tav::test
