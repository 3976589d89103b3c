// Write errors of a print job: a full device, a printer that goes off line and comes back.
#include <cstdlib>

#include "common/database/coding.h"
#include "tests/report/report_fixture.h"

namespace tav::test {
namespace {

class WriteErrors : public ReportBench {};

// Builds the whole 80-column status line with the text at a column counted from 1, so a comparison
// also catches leftovers elsewhere on the line.
std::string at(int column, std::string_view text) {
  return db::padded(std::string(column - 1, ' ') + std::string(text), 80);
}

// On Linux each write to /dev/full fails for lack of space. The default setup sends printer codes
// on opening, so the error comes up inside open_report_output: SPACE tries again, Escape gives up.
TEST_F(WriteErrors, FullDeviceShowsDiskFullAndEscapeAbandons) {
  ::setenv("TAVRENNA_LPT1", "/dev/full", 1);
  Context& ctx = start("\"2\" SNAP SPACE SNAP ESC");
  ReportOutput out = open_report_output(ctx, ReportJob{});
  const std::string message = at(28, "Error writing to LPT1:...(ERR= 61 ERL= 1 )");
  EXPECT_EQ(snapshot_status(0), message);
  EXPECT_EQ(snapshot_status(1), message);  // tried again, failed again
  EXPECT_TRUE(out.abandoned());
  EXPECT_TRUE(out.stopped());
  // Nothing more is written and nothing more is asked: the script has no keys left.
  emit_numbered_lines(out, 1, 100);
  out.end_page();
  // The page count still advances after the job is abandoned, though nothing is written.
  EXPECT_EQ(out.page_number(), 2);
  EXPECT_FALSE(out.write_line("more"));
  EXPECT_FALSE(out.close());
  EXPECT_EQ(console().steps_left(), 0u);
}

TEST_F(WriteErrors, AbandonInTheMiddleOfAPageFill) {
  PrinterSetup p;
  // With no codes to send, opening writes nothing and succeeds even on the full device; the first
  // line end is then the first write to fail.
  p.reset = "";
  p.font = "";
  p.form_advance = "";
  set_printer(p);
  ::setenv("TAVRENNA_LPT1", "/dev/full", 1);
  Context& ctx = start("\"2\" ESC");
  ReportOutput out = open_report_output(ctx, ReportJob{.page_numbers = true});
  ASSERT_TRUE(out.is_open());
  out.emit_line();  // the first line end fails; Escape
  EXPECT_TRUE(out.abandoned());
  out.end_page();
  EXPECT_EQ(out.line_counter(), 0);
  EXPECT_FALSE(out.close());
}

TEST_F(WriteErrors, PrinterBackOnLineFinishesTheFailedLine) {
  PrinterSetup p;
  p.reset = "";
  p.font = "";
  set_printer(p);
  // Two failures: the first write and the retry after SPACE. The retry after "x" works, so keys
  // other than Escape also mean another try.
  fault_host().fail_writes("LPT1:", kErrDeviceIo, 2);
  Context& ctx = start("\"2\" SNAP SPACE SNAP \"x\"");
  ReportOutput out = open_report_output(ctx, ReportJob{});
  ASSERT_TRUE(out.is_open());
  emit_numbered_lines(out, 1, 2);
  out.end_page();
  EXPECT_FALSE(out.abandoned());
  EXPECT_TRUE(out.close());
  const std::string message = at(28, "Error writing to LPT1:...(ERR= 57 ERL= 3 )");
  EXPECT_EQ(snapshot_status(0), message);
  EXPECT_EQ(snapshot_status(1), message);
  // Once the retry works, the error gives way to the job's progress text.
  EXPECT_EQ(status_line(), at(26, "Printing FAMILY GROUP Report"));
  // Every line arrives once, whole.
  EXPECT_EQ(printer_output(),
            "\r\r" + db::padded("Line 1", 80) + "\r" + db::padded("Line 2", 80) + "\r\x0c");
}

TEST_F(WriteErrors, RetryTextIsTheJobsOwn) {
  // The single failure hits the codes sent on opening, and the retry must deliver them once, ahead
  // of the line.
  fault_host().fail_writes("LPT1:", kErrDeviceIo, 1);
  ReportJob job;
  job.resume = {30, "Continuing Validation"};
  Context& ctx = start("\"2\" SPACE");
  ReportOutput out = open_report_output(ctx, job);
  ASSERT_TRUE(out.is_open());
  EXPECT_EQ(status_line(), std::string(80, ' '));  // cleared when the job started
  EXPECT_TRUE(out.write_line("Line"));
  EXPECT_TRUE(out.close());
  EXPECT_EQ(printer_output(), "\x1b@\x0fLine\r");
}

TEST_F(WriteErrors, FileErrorsNameTheFile) {
  block_.file_names[fn::kReportFile] = "REPORT  .FIL  ";
  // One failure is enough, as Escape gives up without a retry. The message shows the file name
  // with its blanks, as the block holds it.
  fault_host().fail_writes("REPORT  .FIL  ", kErrDiskFull, 1);
  Context& ctx = start("\"3\" ENTER SNAP ESC");
  ReportOutput out = open_report_output(ctx, ReportJob{});
  EXPECT_EQ(snapshot_status(0), at(28, "Error writing to REPORT  .FIL  ...(ERR= 61 ERL= 1 )"));
  EXPECT_TRUE(out.abandoned());
  EXPECT_FALSE(out.close());
}

}  // namespace
}  // namespace tav::test
