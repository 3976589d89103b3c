// TAVDESCH run in-process over a database written into a temporary folder: the key-script
// pieces of the base and the print dialog, and the golden-file comparison of the chart.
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

namespace tav::tavdesch::test {

// F3 with base `id`.
inline std::string base_keys(int id) { return "F3 \"" + std::to_string(id) + "\" ENTER "; }
// F4 to the report file, name format `format`, reference file `ref` ("Y"/"N").
inline std::string file_print_keys(int format = 1, const std::string& ref = "N") {
  return "F4 \"3\" ENTER \"" + std::to_string(format) + "\" \"" + ref + "\" ";
}

class DeschTest : public ::testing::Test {
 protected:
  DeschTest() {
    block_ = initialized_block(false);
    block_.file_names[fn::kPrinterDevice] = "LPT1:";
    block_.file_names[fn::kReportFile] = "REPORT  .FIL  ";
  }
  void write(db::DatabaseBuilder& b) {
    ASSERT_TRUE(b.write(host_, db::DbFileNames::from_block(block_)).ok());
  }
  // Option letters TL ID DT PL MR LR BD MN and the width.
  void set_options(const std::string& letters, int dw) {
    std::string s = letters;
    s += static_cast<char>(dw & 0xFF);
    s += static_cast<char>((dw >> 8) & 0xFF);
    block_.options[11] = s;
  }
  tav::test::SuiteResult run(const std::string& keys) {
    tav::test::SuiteResult r = tav::test::run_suite_with(
        {.program = "TAVDESCH", .keys = keys, .now = "1992-04-01 09:30:00", .block = block_});
    block_ = r.block;
    return r;
  }
  std::string report() const { return dir_.exists("REPORT.FIL") ? dir_.read("REPORT.FIL") : ""; }

  tav::test::TempDir dir_;
  Host host_;
  SharedState block_;
};

inline void expect_golden(const std::string& name, const std::string& actual) {
  ::tav::test::expect_golden_file("tavdesch", name, actual);
}

}  // namespace tav::tavdesch::test
