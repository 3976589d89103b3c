// A print job on a test bench: a temporary current folder, the printer device LPT1: set to a
// file in it, a fault-injecting host, the script console and a block with the shipped
// defaults. Golden files of report output live in tests/golden/report/.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "common/frame/program.h"
#include "common/frame/state_block.h"
#include "common/platform/fault_host.h"
#include "common/platform/script_console.h"
#include "common/report/report_output.h"
#include "tests/support/temp_dir.h"

namespace tav::test {

struct PrinterSetup {
  int width = 80;
  int length = 66;
  std::string reset = "\x1b@";
  std::string font = "\x0f";
  std::string line_end = "\r";
  std::string form_advance = "\x0c";
};

class ReportBench : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the active printer setup of the block.
  void set_printer(const PrinterSetup& p);
  // Starts the console with `keys` (the key-script language).
  Context& start(std::string_view keys);
  ScriptConsole& console() { return *console_; }
  FaultHost& fault_host() { return *fault_; }
  // Line 25 as shown now, and as in the last snapshot the script took.
  std::string status_line() const;
  std::string snapshot_status(size_t index) const;
  // What reached the printer device and the report file so far.
  std::string printer_output() const { return dir_->read("lpt1.out"); }
  std::string file_output(std::string_view name) const { return dir_->read(name); }
  const TempDir& dir() const { return *dir_; }

  SharedState block_;

 private:
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<ScriptConsole> console_;
  std::unique_ptr<Context> ctx_;
  FaultHost* fault_ = nullptr;
};

// A tiny report: "Line n" at report column 1 for n = first..last, emitted one by one;
// stops when the job says so. Returns the number of the last line emitted.
int emit_numbered_lines(ReportOutput& out, int first, int last);

// Printer bytes as text for golden files: control bytes and bytes above 126 as <n>, "<" as
// <60>, and a line break after every LF and after every CR that no LF follows.
std::string render_bytes(std::string_view bytes);

// Compares `actual` with tests/golden/report/<name>. On a mismatch the actual output is
// written beside it as <name>.actual; TAV_UPDATE_GOLDEN=1 rewrites the golden file.
void expect_golden(std::string_view name, const std::string& actual);

}  // namespace tav::test
