// The frame that the report programs hand back to the menu: whatever inner boxes and fields
// they drew on it, the menu keeps the frame it finds, so it must come back whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/database/demo_family.h"
#include "common/frame/state_block.h"
#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"

namespace tav::test {
namespace {

// The cells of the frame: rows 1 and 24 from column 1 to 79, columns 1 and 79 between.
std::vector<Cell> frame_cells(const Screen& s) {
  std::vector<Cell> cells;
  for (int col = 1; col <= 79; ++col) {
    cells.push_back(s.cell(1, col));
    cells.push_back(s.cell(24, col));
  }
  for (int row = 2; row <= 23; ++row) {
    cells.push_back(s.cell(row, 1));
    cells.push_back(s.cell(row, 79));
  }
  return cells;
}

TEST(ReportFrame, EveryReportProgramLeavesTheFrameWholeForTheMenu) {
  TempDir dir;
  Host host;
  db::DatabaseBuilder b = db::demo_family();
  ASSERT_TRUE(b.write(host, db::DbFileNames{}).ok());
  // The menu drawing the frame on a blank screen.
  const SuiteResult fresh = run_suite_with({.program = "TAVMENU", .block = initialized_block()});
  const std::vector<Cell> expected = frame_cells(fresh.screen);
  ASSERT_NE(expected.front().ch, ' ');
  for (const char* program : {"TAVGROUP", "TAVFFGRP", "TAVRELAT", "TAVCHART", "TAVDESCH",
                              "TAVEXORG", "TAVGEDCM", "TAVCHECK", "TAVVALID"}) {
    SCOPED_TRACE(program);
    const SuiteResult r =
        run_suite_with({.program = program, .keys = "F9", .block = initialized_block()});
    EXPECT_EQ(frame_cells(r.screen), expected);
  }
}

TEST(ReportFrame, TheBaseNameStopsShortOfTheRightBorder) {
  // A name of 52 characters, the longest a name field shows.
  TempDir dir;
  Host host;
  db::DatabaseBuilder b;
  b.person(std::string(20, 'S'), std::string(30, 'G'), 'M');
  ASSERT_TRUE(b.write(host, db::DbFileNames{}).ok());
  struct Case {
    const char* program;
    std::string keys;
    int row;
  };
  const Case cases[] = {
      {"TAVDESCH", "F3 \"1\" ENTER SNAP", 12},
      {"TAVEXORG", "SNAP", 13},
  };
  const SuiteResult menu = run_suite_with({.program = "TAVMENU", .block = initialized_block()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const SuiteResult r =
        run_suite_with({.program = c.program, .keys = c.keys, .block = initialized_block()});
    EXPECT_EQ(r.text_at(1, c.row, 79, 1), menu.text_at(0, c.row, 79, 1));
  }
}

}  // namespace
}  // namespace tav::test
