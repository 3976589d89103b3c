// The opening dialog of a print job: form questions, destination, report file name, opening.
#include <fstream>
#include <iterator>
#include <string>

#include "common/database/coding.h"
#include "common/frame/status_line.h"
#include "tests/report/report_fixture.h"

namespace tav::test {
namespace {

// Keys are scripted before the dialog runs: quoted text is typed, and SNAP keeps the screen as it
// stands before the next key. snapshot_status(n) gives the status line of SNAP number n, counted
// from 0.
class OpenReportOutput : public ReportBench {};

// The whole expected status line: column - 1 blanks, the text, then blanks up to 80. Comparing all
// 80 columns also catches remains of an earlier message. The column must be at least 1.
std::string at(int column, std::string_view text) {
  return db::padded(std::string(column - 1, ' ') + std::string(text), 80);
}

// The required width grows with the margin: 124 at margin 0, 132 at margin 8, 133 at margin 9.
ReportJob family_group_job(int margin) {
  ReportJob job;
  job.margin = margin;
  job.required_width = margin + 124;
  return job;
}

TEST_F(OpenReportOutput, WidthQuestionShowsWidthAndRequirement) {
  struct Case {
    const char* name;
    const char* keys;
    bool opens;
  };
  // After Y the script needs a further key for the destination; the cancelling cases end with
  // their answer, so a second prompt would find no key.
  const Case cases[] = {
      {"Y continues", "SNAP \"Y\" \"1\"", true},    {"y continues", "SNAP \"y\" \"1\"", true},
      {"n cancels", "SNAP \"n\"", false},           {"Escape cancels", "SNAP ESC", false},
      {"another key cancels", "SNAP ENTER", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Context& ctx = start(c.keys);
    ReportOutput out = open_report_output(ctx, family_group_job(0));
    EXPECT_EQ(snapshot_status(0),
              at(10, "Current FORM WIDTH is  80; 124 is required...continue? (Y/N)"));
    EXPECT_EQ(out.is_open(), c.opens);
    if (!c.opens) {
      EXPECT_EQ(out.destination(), Destination::kNone);
      // Reported as Escape whichever key declined, so callers can treat n, Enter and Escape alike.
      EXPECT_EQ(out.last_key(), 27);
    }
    EXPECT_EQ(console().steps_left(), 0u);
    TearDown();
  }
  // The loop tore the bench down, and the framework calls TearDown() once more after the body, so
  // it is set up again.
  SetUp();
}

TEST_F(OpenReportOutput, WidthQuestionOnlyWhenFormIsNarrower) {
  PrinterSetup wide;
  wide.width = 132;
  set_printer(wide);
  // 132 columns hold margin 8 + 124: the first key goes to the destination prompt.
  Context& ctx = start("\"1\"");
  ReportOutput out = open_report_output(ctx, family_group_job(8));
  EXPECT_TRUE(out.is_open());
  EXPECT_EQ(out.destination(), Destination::kScreen);

  // One column more than the form holds: 9 + 124 = 133 against 132, so the question returns.
  // Together with margin 8 this pins the limit to a strict comparison.
  Context& ctx2 = start("SNAP ESC");
  ReportOutput narrow = open_report_output(ctx2, family_group_job(9));
  EXPECT_EQ(snapshot_status(0),
            at(10, "Current FORM WIDTH is 132; 133 is required...continue? (Y/N)"));
  EXPECT_FALSE(narrow.is_open());
}

TEST_F(OpenReportOutput, ChartFormQuestions) {
  PrinterSetup p;
  p.width = 132;
  p.length = 60;
  set_printer(p);
  ReportJob chart;
  chart.margin = 5;
  chart.offset = 4;
  chart.required_width = 135;  // margin + 130
  chart.width_credit = 4;      // foffset: 132 + 4 >= 135, no width question
  chart.required_length = 66;
  chart.destination_prompt = {20, "Select (1)SCREEN  (2)PRINTER  (3)FILE"};
  // The first key answers the length question, since 60 is less than 66, and the second the
  // destination.
  Context& ctx = start("SNAP \"Y\" SNAP \"2\"");
  ReportOutput out = open_report_output(ctx, chart);
  EXPECT_EQ(snapshot_status(0),
            at(10, "Current FORM LENGTH is  60; 66 is required...continue? (Y/N)"));
  EXPECT_EQ(snapshot_status(1), at(20, "Select (1)SCREEN  (2)PRINTER  (3)FILE"));
  EXPECT_TRUE(out.is_open());
  // The margin alone shifts the printed columns; the job's offset of 4 and its width credit do not
  // enter.
  EXPECT_EQ(out.column_offset(), 5);
}

TEST_F(OpenReportOutput, ScreenDeviceNeedsNoPrompt) {
  block_.file_names[fn::kPrinterDevice] = "SCRN:";
  // The script is empty because this device already settles the destination.
  Context& ctx = start("");
  ReportOutput out = open_report_output(ctx, ReportJob{.margin = 8});
  ASSERT_TRUE(out.is_open());
  EXPECT_EQ(out.destination(), Destination::kScreen);
  EXPECT_EQ(out.device(), "SCRN:");
  // The margin of 8 is ignored on the screen, while the printer and file tests get theirs back as
  // the offset.
  EXPECT_EQ(out.column_offset(), 0);
  EXPECT_EQ(out.line_counter(), 0);
  EXPECT_EQ(status_line(), std::string(80, ' '));
  EXPECT_FALSE(dir().exists("lpt1.out"));
}

TEST_F(OpenReportOutput, RefusedDestinationKeysSoundTheTone) {
  // The keys 4, A and F1 are each refused with one tone and the prompt keeps waiting; 2 is then
  // accepted, which makes three tones.
  Context& ctx = start("SNAP \"4\" \"A\" F1 \"2\"");
  ReportOutput out = open_report_output(ctx, ReportJob{.margin = 3});
  EXPECT_EQ(snapshot_status(0), at(20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE"));
  EXPECT_EQ(console().tone_count(), 3);
  ASSERT_TRUE(out.is_open());
  EXPECT_EQ(out.destination(), Destination::kPrinter);
  EXPECT_EQ(out.device(), "LPT1:");
  EXPECT_EQ(out.column_offset(), 3);
  // The printer gets no added line feed; FileNameIsEditedAndKept shows the file counterpart with
  // the same settings.
  EXPECT_EQ(out.extra_terminator(), "");
  EXPECT_TRUE(out.close());
  EXPECT_EQ(printer_output(), "\x1b@\x0f");  // reset, then font, no line end
}

TEST_F(OpenReportOutput, EscapeAtDestinationCancels) {
  Context& ctx = start("ESC");
  ReportOutput out = open_report_output(ctx, ReportJob{});
  EXPECT_FALSE(out.is_open());
  EXPECT_EQ(out.last_key(), 27);
  EXPECT_FALSE(dir().exists("lpt1.out"));
}

TEST_F(OpenReportOutput, FileNameIsEditedAndKept) {
  block_.file_names[fn::kReportFile] = "REPORT  .FIL  ";
  // The new name is shorter than the old one, so CTRL-END clears what is left of it in the field.
  // The result is stored in upper case and padded to the field's 14 characters.
  Context& ctx = start("\"3\" SNAP \"out.txt\" CTRL-END ENTER");
  ReportOutput out = open_report_output(ctx, ReportJob{.margin = 2});
  // 58 columns are 20 blanks, the 24 characters of the prompt and the 14 of the field; what
  // follows is not compared.
  EXPECT_EQ(snapshot_status(0).substr(0, 58),
            at(21, "Enter REPORT File Name: REPORT  .FIL  ").substr(0, 58));
  ASSERT_TRUE(out.is_open());
  EXPECT_EQ(out.destination(), Destination::kFile);
  EXPECT_EQ(block_.file_names[fn::kReportFile], "OUT.TXT       ");
  EXPECT_EQ(out.device(), "OUT.TXT       ");
  EXPECT_EQ(out.column_offset(), 2);
  EXPECT_EQ(out.extra_terminator(), "\n");  // the line end is a lone CR
  EXPECT_TRUE(out.close());
  EXPECT_EQ(file_output("OUT.TXT"), "\x1b@\x0f");
}

TEST_F(OpenReportOutput, FileGetsNoExtraLineFeedWhenLineEndHasOne) {
  PrinterSetup p;
  p.line_end = "\r\n";
  set_printer(p);
  Context& ctx = start("\"3\" ENTER");
  ReportOutput out = open_report_output(ctx, ReportJob{});
  ASSERT_TRUE(out.is_open());
  EXPECT_EQ(out.extra_terminator(), "");
  out.put_text(1, 3, "abc");
  out.emit_line();
  EXPECT_TRUE(out.close());
  std::string text = file_output("REPORT.FIL");
  // A second line feed after the line end would show up as a blank line in the file.
  EXPECT_EQ(text.find("\n\n"), std::string::npos);
  EXPECT_NE(text.find("abc"), std::string::npos);
}

TEST_F(OpenReportOutput, EscapeInFileNameField) {
  const std::string before = block_.file_names[fn::kReportFile];
  Context& ctx = start("\"3\" \"X\" ESC");
  ReportOutput out = open_report_output(ctx, ReportJob{});
  EXPECT_FALSE(out.is_open());
  EXPECT_EQ(out.last_key(), 27);
  // The X typed before Escape must not reach the stored name.
  EXPECT_EQ(block_.file_names[fn::kReportFile], before);

  // Pointer validation's form: Escape goes back to the destination question.
  ReportJob job;
  job.file_escape_reprompts = true;
  // SNAP comes after the Escape, so it records the destination question being asked anew.
  Context& ctx2 = start("\"3\" ESC SNAP \"1\"");
  ReportOutput again = open_report_output(ctx2, job);
  EXPECT_EQ(snapshot_status(0), at(20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE"));
  EXPECT_TRUE(again.is_open());
  EXPECT_EQ(again.destination(), Destination::kScreen);
}

TEST_F(OpenReportOutput, OpenFailureAsksForTheDestinationAgain) {
  // The last argument limits the failure to one attempt, so choosing the printer again succeeds.
  // The open count of 2 below includes the failed attempt.
  fault_host().fail_open("LPT1:", kErrDeviceUnavailable, 1);
  Context& ctx = start("\"2\" SNAP SPACE SNAP \"2\"");
  ReportOutput out = open_report_output(ctx, ReportJob{});
  EXPECT_EQ(snapshot_status(0), at(30, "Unable to open LPT1:..."));
  EXPECT_EQ(snapshot_status(1), at(20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE"));
  EXPECT_EQ(console().tone_count(), 1);
  EXPECT_TRUE(out.is_open());
  EXPECT_EQ(fault_host().open_count("LPT1:"), 2);
}

TEST_F(OpenReportOutput, OpenFailureCanCancelForTheCaller) {
  fault_host().fail_open("LPT1:", kErrDeviceUnavailable);
  ReportJob job;
  job.reprompt_after_open_failure = false;
  Context& ctx = start("\"2\" \"x\"");
  ReportOutput out = open_report_output(ctx, job);
  EXPECT_FALSE(out.is_open());
  // The key that dismissed the error message is passed on as it was typed.
  EXPECT_EQ(out.last_key(), 'x');  // not Escape: the caller restarts its run
}

TEST_F(OpenReportOutput, FileStillOpenIsOpenedAgain) {
  // This error is retried at once: the script has no key to dismiss a message, and no tone may
  // sound.
  fault_host().fail_open("LPT1:", kErrFileAlreadyOpen, 1);
  Context& ctx = start("\"2\"");
  ReportOutput out = open_report_output(ctx, ReportJob{});
  EXPECT_TRUE(out.is_open());
  EXPECT_EQ(fault_host().open_count("LPT1:"), 2);
  EXPECT_EQ(console().tone_count(), 0);
}

TEST_F(OpenReportOutput, ConfirmDestinationRunsBeforeOpening) {
  ReportJob job;
  job.destination_prompt = {15, "Send Error Report to:  1)SCREEN  2)PRINTER  3)FILE"};
  Destination asked = Destination::kNone;
  // Returning false ends the job before the device is touched. The open count of 0 proves it,
  // where a refusal after opening would already have sent the reset codes.
  job.confirm_destination = [&](Context&, Destination d) {
    asked = d;
    return false;
  };
  Context& ctx = start("SNAP \"2\"");
  ReportOutput out = open_report_output(ctx, job);
  EXPECT_EQ(snapshot_status(0), at(15, "Send Error Report to:  1)SCREEN  2)PRINTER  3)FILE"));
  EXPECT_EQ(asked, Destination::kPrinter);
  EXPECT_FALSE(out.is_open());
  EXPECT_EQ(fault_host().open_count("LPT1:"), 0);
}

// A report file that is the name, address or miscellaneous file, the journal or the
// configuration file would be emptied by the report: it is refused as a file that cannot be
// opened, the destination is asked again, and the file is kept.
TEST_F(OpenReportOutput, ReportFileThatIsADatabaseFileIsRefused) {
  struct Case {
    const char* name;
    const char* file;    // host name of the protected file, made before the job
    const char* report;  // as typed in the file-name field
  };
  const Case cases[] = {
      {"the name file", "TAVREN.NAM", "C:TAVREN.NAM"},
      {"the address file", "TAVREN.ADR", "C:TAVREN.ADR"},
      {"the miscellaneous file", "TAVREN.OTH", "C:TAVREN.OTH"},
      {"the name file spelt otherwise", "TAVREN.NAM", "tavren.nam"},
      {"the configuration file", "TAVREN.DAT", "TAVREN.DAT"},
      {"the journal", "TAVREN.JNL", "C:TAVREN.JNL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The temporary stream closes at the end of this statement, so the contents are on disk before
    // the job starts. It must follow SetUp(), as the file is made in the current folder.
    std::ofstream(c.file, std::ios::binary) << "records";
    Context& ctx =
        start(std::string("\"3\" \"") + c.report + "\" CTRL-END ENTER SNAP SPACE SNAP ESC");
    ReportOutput out = open_report_output(ctx, ReportJob{});
    // Built after the job, because the message shows the name as the field stored it, in upper
    // case and padded, not as it was typed.
    const std::string text = "Unable to open " + block_.file_names[fn::kReportFile] + "...";
    EXPECT_EQ(snapshot_status(0), at(30, text));
    EXPECT_EQ(snapshot_status(1), at(20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE"));
    EXPECT_EQ(console().tone_count(), 1);
    EXPECT_FALSE(out.is_open());
    EXPECT_EQ(out.last_key(), 27);
    std::ifstream in(c.file, std::ios::binary);
    // Opening the file for output would have emptied it, so unchanged contents show that the
    // refusal came first.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "records");
    EXPECT_EQ(console().steps_left(), 0u);
    TearDown();
  }
  SetUp();
}

TEST_F(OpenReportOutput, ReportDateIsTodayInTheSuitesForm) {
  Context& ctx = start("");
  EXPECT_EQ(report_date_today(ctx), "20 Dec 2026");
}

}  // namespace
}  // namespace tav::test
