// The pause of a running job: its prompt, PgDn, Escape, and the subject loop's question.
#include "common/database/coding.h"
#include "common/frame/status_line.h"
#include "common/platform/screen.h"
#include "tests/report/report_fixture.h"

namespace tav::test {
namespace {

class Pause : public ReportBench {};

std::string at(int column, std::string_view text) {
  return db::padded(std::string(column - 1, ' ') + std::string(text), 80);
}

TEST_F(Pause, PromptFormAndWhatTheKeyDoes) {
  struct Case {
    const char* name;
    bool separate;
    const char* key;
    std::string prompt;
    bool stops, ask_again, armed;
    std::string after;  // line 25 after the key
  };
  const std::string resume = at(26, "Printing FAMILY GROUP Report");
  const std::string blank(80, ' ');
  const Case cases[] = {
      {"merged, any key", false, "SPACE", at(28, "Waiting at Page 3 Line 12 ..."), false, false,
       false, resume},
      {"merged, Escape", false, "ESC", at(28, "Waiting at Page 3 Line 12 ..."), true, true, false,
       at(28, "Waiting at Page 3 Line 12 ...")},
      {"merged, PgDn", false, "PGDN", at(28, "Waiting at Page 3 Line 12 ..."), false, false, true,
       resume},
      {"separate, any key", true, "\"a\"", at(35, "Waiting..."), false, true, false, resume},
      {"separate, Escape", true, "ESC", at(35, "Waiting..."), true, true, false,
       at(35, "Waiting...")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    block_.file_names[fn::kPrinterDevice] = "SCRN:";
    Context& ctx = start(std::string("SNAP ") + c.key);
    ReportOutput out = open_report_output(ctx, ReportJob{.separate = c.separate});
    ASSERT_TRUE(out.is_open());
    out.set_page_number(3);
    out.set_line_counter(12);
    out.wait_prompt();
    EXPECT_EQ(snapshot_status(0), c.prompt);
    EXPECT_EQ(out.stopped(), c.stops);
    EXPECT_EQ(out.take_ask_again(), c.ask_again);
    EXPECT_FALSE(out.take_ask_again());  // taken once
    EXPECT_EQ(out.pause_at_page_end(), c.armed);
    EXPECT_EQ(status_line(), c.after);
    TearDown();
  }
  SetUp();
}

TEST_F(Pause, PgDnStopsAgainAtTheEndOfThePage) {
  block_.file_names[fn::kPrinterDevice] = "SCRN:";
  Context& ctx = start("");
  ReportOutput out = open_report_output(ctx, ReportJob{});
  ASSERT_TRUE(out.is_open());
  emit_numbered_lines(out, 1, 3);
  console().add_keys("@SPACE PGDN");  // a key while line 4 is written, then PgDn
  emit_numbered_lines(out, 4, 4);
  EXPECT_TRUE(out.pause_at_page_end());
  emit_numbered_lines(out, 5, 8);
  console().add_keys("SNAP SPACE");
  out.end_page();
  EXPECT_EQ(snapshot_status(0), at(28, "Waiting at Page 2 Line 0 ..."));
  EXPECT_FALSE(out.pause_at_page_end());
  // The next page runs through without stopping (no keys are left to answer a pause).
  emit_numbered_lines(out, 9, 12);
  out.end_page();
  EXPECT_EQ(console().steps_left(), 0u);
}

TEST_F(Pause, KeyTypedDuringALineIsTakenBeforeThePrompt) {
  block_.file_names[fn::kPrinterDevice] = "SCRN:";
  Context& ctx = start("");
  ReportOutput out = open_report_output(ctx, ReportJob{});
  console().add_keys("@ESC ESC");
  out.put_text(1, 4, "text");
  out.emit_line();
  EXPECT_TRUE(out.stopped());
  // Escape stopped the job during the top margin: the line itself was not written.
  EXPECT_EQ(out.line_counter(), 1);
  EXPECT_EQ(console().steps_left(), 0u);
}

TEST_F(Pause, PrintingAgainSendsTheStartSequences) {
  Context& ctx = start("\"2\"");
  ReportOutput out = open_report_output(ctx, ReportJob{});
  emit_numbered_lines(out, 1, 1);
  out.restart_report();
  EXPECT_EQ(out.line_counter(), 0);
  EXPECT_TRUE(out.close());
  EXPECT_EQ(printer_output(), "\x1b@\x0f\r\r" + db::padded("Line 1", 80) + "\r\x1b@\x0f");
}

TEST_F(Pause, FormAdvanceForProgramsThatPageThemselves) {
  struct Case {
    const char* name;
    const char* destination_keys;
    bool armed;
  };
  const Case cases[] = {{"printer", "\"2\"", true}, {"file", "\"3\" ENTER", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const PrinterSetup p{.reset = "", .font = "", .form_advance = "\x0c\xfe"};
    set_printer(p);
    block_.file_names[fn::kReportFile] = "REPORT  .FIL  ";
    Context& ctx = start(c.destination_keys);
    ReportOutput out = open_report_output(ctx, ReportJob{});
    ASSERT_TRUE(out.is_open());
    EXPECT_TRUE(out.write_line("abc"));
    out.form_advance();
    EXPECT_EQ(out.pause_at_page_end(), c.armed);
    EXPECT_TRUE(out.close());
    std::string bytes = c.armed ? printer_output() : file_output("REPORT.FIL");
    EXPECT_EQ(bytes, c.armed ? "abc\r\x0c" : "abc\r\n\x0c");
    TearDown();
  }
  SetUp();
}

}  // namespace
}  // namespace tav::test

namespace tav::test {
namespace {

// The status a run shows before every subject is drawn again whenever anything changed the
// screen since: another text on line 25, a field elsewhere, the cursor moved away.
TEST_F(Pause, StatusIsShownAgainAfterAnyChange) {
  block_.file_names[fn::kPrinterDevice] = "SCRN:";
  Context& ctx = start("");
  ReportOutput out = open_report_output(ctx, ReportJob{});
  ASSERT_TRUE(out.is_open());
  const std::string status = at(26, "Printing FAMILY GROUP Report");
  Screen& screen = ctx.console.screen();
  out.show_status();
  EXPECT_EQ(status_line(), status);
  const int row = screen.cursor_row(), col = screen.cursor_col();
  out.show_status();  // nothing changed: the same screen, the cursor where it was
  EXPECT_EQ(status_line(), status);
  EXPECT_EQ(screen.cursor_row(), row);
  EXPECT_EQ(screen.cursor_col(), col);

  show_status(ctx, 1, "Print Report for ID=");
  out.show_status();
  EXPECT_EQ(status_line(), status);

  screen.write_at(kStatusRow, 70, "x");  // a change on line 25 by another writer
  out.show_status();
  EXPECT_EQ(status_line(), status);

  screen.locate(11, 19);  // only the cursor moved
  out.show_status();
  EXPECT_EQ(screen.cursor_row(), row);
  EXPECT_EQ(screen.cursor_col(), col);

  out.job().status = {30, "Printing Other Report"};  // another text asked for
  out.show_status();
  EXPECT_EQ(status_line(), at(30, "Printing Other Report"));
}

}  // namespace
}  // namespace tav::test
