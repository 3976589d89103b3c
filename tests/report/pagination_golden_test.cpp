// Pages as they reach the printer, a report file and the screen, compared with golden files.
#include <functional>

#include "common/database/coding.h"
#include "common/platform/screen.h"
#include "tests/report/report_fixture.h"

namespace tav::test {
namespace {

enum class Where { kPrinter, kFile, kScreen };

struct GoldenCase {
  const char* name;
  Where where;
  PrinterSetup printer;
  ReportJob job;
  // The report: what the program does with its open job.
  std::function<void(ReportOutput&, ScriptConsole&)> body;
  const char* keys = "";                 // keys after the destination was chosen
  const char* snapped_status = nullptr;  // line 25 at the first SNAP of the keys
};

ReportJob job_with(int margin, bool separate, bool line_refs, bool page_numbers,
                   int first_page_to_print = 0, int offset = 0) {
  ReportJob job;
  job.margin = margin;
  job.offset = offset;
  job.separate = separate;
  job.line_refs = line_refs;
  job.page_numbers = page_numbers;
  job.first_page_to_print = first_page_to_print;
  return job;
}

PrinterSetup setup(int width, int length, std::string line_end, std::string form_advance) {
  PrinterSetup p;
  p.width = width;
  p.length = length;
  p.line_end = std::move(line_end);
  p.form_advance = std::move(form_advance);
  return p;
}

void lines_then_end(ReportOutput& out, int last) {
  emit_numbered_lines(out, 1, last);
  out.end_page();
}

const GoldenCase kCases[] = {
    {"first_page_3.txt", Where::kPrinter, setup(80, 20, "\r\n", "\x0c"),
     job_with(5, false, true, true, 3),
     [](ReportOutput& out, ScriptConsole&) { lines_then_end(out, 60); }},
    {"lone_254_printer.txt", Where::kPrinter, setup(40, 12, "\r\n", "\xfe"),
     job_with(0, false, false, false),
     [](ReportOutput& out, ScriptConsole& console) {
       emit_numbered_lines(out, 1, 5);
       console.add_keys("SNAP SPACE");  // the pause after the filled page
       out.end_page();
     },
     "", "                           Waiting at Page 2 Line 0 ..."},
    {"lone_254_file.txt", Where::kFile, setup(40, 12, "\r\n", "\xfe"),
     job_with(0, false, false, false),
     [](ReportOutput& out, ScriptConsole&) { lines_then_end(out, 5); }},
    {"empty_form_advance.txt", Where::kPrinter, setup(40, 12, "\r\n", ""),
     job_with(0, false, false, false),
     [](ReportOutput& out, ScriptConsole&) { lines_then_end(out, 14); }},
    {"line_refs_margin3.txt", Where::kPrinter, setup(40, 30, "\r\n", "\x0c"),
     job_with(3, false, true, false),
     [](ReportOutput& out, ScriptConsole&) { lines_then_end(out, 26); }},
    {"line_refs_margin4.txt", Where::kPrinter, setup(40, 30, "\r\n", "\x0c"),
     job_with(4, false, true, false),
     [](ReportOutput& out, ScriptConsole&) { lines_then_end(out, 26); }},
    {"footer.txt", Where::kPrinter, setup(70, 20, "\r\n", "\x0c"), job_with(5, false, false, true),
     [](ReportOutput& out, ScriptConsole&) {
       out.set_page_number(7);
       lines_then_end(out, 3);
     }},
    {"end_page_empty.txt", Where::kPrinter, setup(70, 12, "\r\n", "\x0c"),
     job_with(0, false, false, true),
     [](ReportOutput& out, ScriptConsole&) {
       out.end_page();
       EXPECT_EQ(out.page_number(), 2);
       lines_then_end(out, 1);
     }},
    // A key typed during line 6 pauses the job; Escape at the pause stops it, and the
    // separate report still finishes its page.
    {"escape_at_pause.txt", Where::kPrinter, setup(40, 20, "\r\n", "\x0c"),
     job_with(0, true, false, false),
     [](ReportOutput& out, ScriptConsole& console) {
       emit_numbered_lines(out, 1, 5);
       console.add_keys("@SPACE ESC");
       int last = emit_numbered_lines(out, 6, 30);
       EXPECT_EQ(last, 6);
       EXPECT_TRUE(out.stopped());
       out.end_page();
     }},
    // Merged reports: a separator block that ends on line 35 of 40 stays on the page; one that
    // ends on line 36 pushes the next report to a new page.
    {"separator_block.txt", Where::kPrinter, setup(130, 40, "\r\n", "\x0c"),
     job_with(0, false, false, false),
     [](ReportOutput& out, ScriptConsole&) {
       print_report_heading(out, {});
       emit_numbered_lines(out, 1, 27);  // to line 32
       EXPECT_EQ(out.line_counter(), 32);
       print_report_heading(out, {});
       EXPECT_EQ(out.line_counter(), 35);
       EXPECT_EQ(out.page_number(), 1);
       out.end_page();
       emit_numbered_lines(out, 1, 31);  // to line 33
       print_report_heading(out, {});
       EXPECT_EQ(out.line_counter(), 0);
       EXPECT_EQ(out.page_number(), 3);
       lines_then_end(out, 2);
     }},
    {"crlf_file.txt", Where::kFile, setup(30, 12, "\r", "\x0c"), job_with(2, false, false, false),
     [](ReportOutput& out, ScriptConsole&) { lines_then_end(out, 3); }},
    {"separate_heading.txt", Where::kFile, setup(80, 20, "\r\n", "\x0c"),
     job_with(0, true, false, false),
     [](ReportOutput& out, ScriptConsole&) {
       std::string name = "John Henry Smith";
       name.resize(52, ' ');
       print_report_heading(out, {name, 123, true});
       lines_then_end(out, 1);
     }},
    // The screen shows at most 79 columns, from foffset + 1.
    // The screen shows at most 79 columns, from foffset + 1, and scrolls rows 1 to 24.
    {"screen_offset60.txt", Where::kScreen, setup(132, 66, "\r", "\x0c"),
     job_with(8, false, true, true, 0, 60),
     [](ReportOutput& out, ScriptConsole&) {
       out.put_text(1, 20, "column 1");
       out.put_text(61, 20, "column 61");
       out.put_text(139, 1, "Z");
       out.put_text(140, 1, "X");
       out.emit_line();
       for (int n = 2; n <= 30; ++n) {
         out.put_text(61, 10, "Line " + std::to_string(n));
         out.emit_line();
         if (n == 10) out.end_page();
       }
     },
     // 34 screen lines: one wait after the first full screen.
     "SPACE"},
    {"screen_width132.txt", Where::kScreen, setup(132, 66, "\r", "\x0c"),
     job_with(8, false, false, false),
     [](ReportOutput& out, ScriptConsole&) {
       out.put_text(1, 20, "column 1");
       out.put_text(79, 2, "YX");
       out.emit_line();
     }},
};

class PaginationGolden : public ReportBench {};

TEST_F(PaginationGolden, MatchesGoldenFiles) {
  for (const GoldenCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    set_printer(c.printer);
    std::string keys;
    if (c.where == Where::kScreen) block_.file_names[fn::kPrinterDevice] = "SCRN:";
    if (c.where == Where::kPrinter) keys = "\"2\" ";
    if (c.where == Where::kFile) keys = "\"3\" ENTER ";
    Context& ctx = start(keys + c.keys);
    if (c.where == Where::kScreen) ctx.console.screen().clear();
    ReportOutput out = open_report_output(ctx, c.job);
    ASSERT_TRUE(out.is_open());
    c.body(out, console());
    EXPECT_TRUE(out.close());
    EXPECT_EQ(console().steps_left(), 0u) << "keys left over";
    if (c.snapped_status) {
      EXPECT_EQ(snapshot_status(0), db::padded(c.snapped_status, 80));
    }
    std::string actual;
    switch (c.where) {
      case Where::kPrinter:
        actual = render_bytes(printer_output());
        break;
      case Where::kFile:
        actual = render_bytes(file_output("REPORT.FIL"));
        break;
      case Where::kScreen:
        actual = screen_snapshot(ctx.console.screen());
        break;
    }
    expect_golden(c.name, actual);
  }
}

}  // namespace
}  // namespace tav::test
