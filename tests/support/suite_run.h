// Runs the suite in-process for a test: from a given program, with a key script, a fixed
// clock and (optionally) a filled starting block, on the script console. Example:
//
//   test::TempDir dir;                      // the suite's files land in a fresh folder
//   test::SuiteResult r = test::run_suite_with({
//       .program = "TAVMENU",
//       .keys = "F3 \"B\" SNAP ESC",
//       .block = initialized_block(),       // leave out: the program starts with an empty block
//   });
//   EXPECT_EQ(r.text_at(1, 4, 35, 8), "TAVRENNA");  // snapshot 1, row 4, from column 35
//   EXPECT_EQ(r.tones, 0);
//
// The run ends when the script is used up (a last snapshot is taken) or a program leaves the
// suite. Snapshots are the 25 rows of the screen as UTF-8 text; `screen` is the final screen
// with its attributes, `block` the block as the last program left it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/frame/state_block.h"
#include "common/platform/host.h"
#include "common/platform/screen.h"

namespace tav::test {

struct SuiteRun {
  std::string program = "TAVINIT";          // upper or lower case
  std::string keys;                         // key script text (common/platform/key_script.h)
  std::string now = "1992-04-01 09:30:00";  // TAVRENNA_NOW for the run
  std::optional<SharedState> block;         // starting block; empty block when not given
  bool monochrome = false;                  // the console reports a monochrome display
  Host* host = nullptr;                     // e.g. a FaultHost; a fresh real Host when null
  // Upper-case names of the only modules to build in (empty: every module of the registry),
  // to see what the suite does when a program is missing.
  std::vector<std::string> only;
};

struct SuiteResult {
  std::string log;                     // the whole screen log
  std::vector<std::string> snapshots;  // each 25 lines ending in "\n"
  int tones = 0;
  int exit_status = 0;
  bool script_ended = false;  // false when a program left the suite first
  SharedState block;
  Screen screen;  // the final screen, attributes included

  // Row `row` (1-25) of snapshot `n` (1-based; 0 or past the end: the last one) as UTF-8,
  // without its line end; empty when there is no snapshot.
  std::string row(int n, int row) const;
  // `len` characters from column `col` of that row (columns count characters, not bytes).
  std::string text_at(int n, int row, int col, int len) const;
  // Row `row` of the final screen as code page 437 bytes.
  std::string final_row(int row) const { return screen.row_text(row); }
};

SuiteResult run_suite_with(const SuiteRun& run);

}  // namespace tav::test
