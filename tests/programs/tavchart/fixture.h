// Runs TAVCHART in-process over a database written into a fresh folder: key scripts for the
// build and the prints, the files they leave, and the golden-file comparison of reports.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/database/builder.h"
#include "common/database/coding.h"
#include "common/database/demo_family.h"
#include "common/frame/state_block.h"
#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/report_checks.h"

namespace tav::tavchart::test {

class ChartTest : public ::testing::Test {
 protected:
  ChartTest() {
    block_ = initialized_block();
    block_.file_names[fn::kReportFile] = "REPORT  .FIL  ";
  }

  void write(db::DatabaseBuilder& b) { ASSERT_TRUE(b.write(host_, db::DbFileNames{}).ok()); }
  void write_demo() {
    demo_ = db::demo_family();
    write(demo_);
  }
  // The ID of the person with this given name (0 when none).
  static int id_of(db::DatabaseBuilder& b, std::string_view given) {
    for (int id = 1; id <= b.person_count(); ++id) {
      if (db::trim_right(b.person_record(id).GIVEN()) == given) return id;
    }
    return 0;
  }
  tav::test::SuiteResult run(const std::string& keys, Host* host = nullptr) {
    tav::test::SuiteResult r = tav::test::run_suite_with({.program = "TAVCHART",
                                                          .keys = keys,
                                                          .now = "1992-04-01 09:30:00",
                                                          .block = block_,
                                                          .host = host});
    block_ = r.block;
    return r;
  }
  // F3 with base `id`, adoptive links included.
  static std::string build_keys(int id) {
    return "F3 CTRL-END \"" + std::to_string(id) + "\" ENTER \"Y\" ";
  }
  std::string report() const { return dir_.read("REPORT.FIL"); }

  tav::test::TempDir dir_;
  Host host_;
  SharedState block_;
  db::DatabaseBuilder demo_;
};

// Compares with tests/golden/tavchart/<name>; on a mismatch the actual text is written
// beside it (<name>.actual). TAV_UPDATE_GOLDEN=1 rewrites the golden file.
inline void expect_golden(const std::string& name, const std::string& actual) {
  ::tav::test::expect_golden_file("tavchart", name, actual);
}

}  // namespace tav::tavchart::test
