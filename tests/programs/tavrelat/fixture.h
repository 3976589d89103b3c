// TAVRELAT run in-process over a database written into a temporary folder: the key-script
// pieces of the build and of the print dialog, and the golden-file comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/database/builder.h"
#include "common/frame/state_block.h"
#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/report_checks.h"

namespace tav::tavrelat::test {

// F3 with base `id` (typed over the whole four-column field), adoptive links included unless
// `adoptive` is "N".
inline std::string build_keys(int id, const std::string& adoptive = "Y") {
  std::string digits = std::to_string(id);
  digits.insert(0, 4 - digits.size(), ' ');
  return "F3 \"" + digits + "\" ENTER \"" + adoptive + "\" ";
}

class RelatTest : public ::testing::Test {
 protected:
  RelatTest() {
    block_ = initialized_block();
    block_.file_names[fn::kReportFile] = "REPORT  .FIL  ";
  }
  void write(db::DatabaseBuilder& b) { ASSERT_TRUE(b.write(host_, db::DbFileNames{}).ok()); }
  tav::test::SuiteResult run(const std::string& keys, int kind) {
    block_.relative_report_type = static_cast<int16_t>(kind);
    tav::test::SuiteResult r = tav::test::run_suite_with(
        {.program = "TAVRELAT", .keys = keys, .now = "1992-04-01 09:30:00", .block = block_});
    block_ = r.block;
    return r;
  }
  std::string report() const { return dir_.read("REPORT.FIL"); }
  // Options letters ID SEX AGE REL PLACE MARRY COMM PAGE LINE for `kind`.
  void set_options(const std::string& letters, int kind) {
    std::string& s = block_.options[1];
    for (size_t i = 0; i < letters.size() && i < 9; ++i) s[i] = letters[i];
    s[static_cast<size_t>(10 + kind)] = letters.size() > 3 ? letters[3] : 'N';
  }

  tav::test::TempDir dir_;
  Host host_;
  SharedState block_;
};

inline void expect_golden(const std::string& name, const std::string& actual) {
  ::tav::test::expect_golden_file("tavrelat", name, actual);
}

}  // namespace tav::tavrelat::test
