// TAVEXORG run in-process over the demo database (or another) written into a temporary
// folder, with its descendant work file built by the suite's own build, and the golden-file
// comparison of the outline file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/frame/state_block.h"
#include "common/platform/host.h"
#include "common/platform/script_console.h"
#include "common/relatives/work_file_builder.h"
#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/report_checks.h"

namespace tav::tavexorg::test {

class ExorgTest : public ::testing::Test {
 protected:
  ExorgTest() : block_(initialized_block(false)) {}

  void write(db::DatabaseBuilder& b) {
    ASSERT_TRUE(b.write(host_, db::DbFileNames::from_block(block_)).ok());
  }
  // DESCNDNT.WRK for `base`, built as the relative report program builds it.
  void build_descendants(int base, int dglmax = 50) {
    ScriptConsole console("");
    Context ctx{block_, console, host_};
    db::Database database(ctx, db::LayerForm::kSecond);
    ASSERT_TRUE(database.open_name_file());
    const rel::BuildResult r = rel::build_work_file(
        ctx, database,
        rel::BuildRequest{.kind = rel::WorkKind::kDescendant, .base_id = base, .AGLMAX = 0,
                          .DGLMAX = dglmax});
    ASSERT_EQ(r.outcome, rel::BuildOutcome::kBuilt);
  }
  tav::test::SuiteResult run(const std::string& keys, Host* host = nullptr) {
    tav::test::SuiteResult r = tav::test::run_suite_with(
        {.program = "TAVEXORG", .keys = keys, .block = block_, .host = host});
    block_ = r.block;
    return r;
  }
  std::string outline(const std::string& name = "DESCHART.ORG") const {
    return dir_.exists(name) ? dir_.read(name) : std::string("(missing)");
  }

  tav::test::TempDir dir_;
  Host host_;
  SharedState block_;
};

inline void expect_golden(const std::string& name, const std::string& actual) {
  ::tav::test::expect_golden_file("tavexorg", name, actual);
}

}  // namespace tav::tavexorg::test
