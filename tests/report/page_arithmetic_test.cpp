// Where pages break: the body ends past 0.9 x flength + 1 (one line earlier with line
// references), the footer stands on line flength - 4 or right after a body that reached it,
// and a merged report's separator block ending past 0.85 x flength + 1 starts a new page.
#include <string>

#include "tests/report/report_fixture.h"

namespace tav::test {
namespace {

class PageArithmetic : public ReportBench {};

// The first page of the printer output: its line ends, its report lines and the line the
// footer stands on (0 when there is none).
struct FirstPage {
  int lines = 0;
  int body_lines = 0;
  int last_body_line = 0;
  int footer_line = 0;
};

FirstPage first_page(const std::string& output) {
  FirstPage page;
  const std::string text = output.substr(0, output.find('\x0c'));
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    ++page.lines;
    const std::string line = text.substr(start, end - start);
    if (line.find("Line ") != std::string::npos) {
      ++page.body_lines;
      page.last_body_line = page.lines;
    }
    if (line.find("Page 1") != std::string::npos) page.footer_line = page.lines;
  }
  return page;
}

TEST_F(PageArithmetic, BodyAndFooterLines) {
  struct Case {
    const char* name;
    int flength;
    bool line_refs, page_numbers;
    int last_body_line, footer_line, lines;
  };
  const Case cases[] = {
      {"66", 66, false, false, 61, 0, 61},
      {"66 with line references", 66, true, false, 60, 0, 60},
      {"72", 72, false, false, 66, 0, 66},
      {"72 with line references", 72, true, false, 65, 0, 65},
      {"66 with page numbers: the footer right after the body", 66, false, true, 61, 62, 62},
      {"72 with page numbers and line references", 72, true, true, 65, 68, 68},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const PrinterSetup printer{.width = 132, .length = c.flength, .line_end = "\r\n"};
    set_printer(printer);
    Context& ctx = start("\"2\"");
    ReportOutput out = open_report_output(
        ctx, ReportJob{.margin = 8, .page_numbers = c.page_numbers, .line_refs = c.line_refs});
    ASSERT_TRUE(out.is_open());
    emit_numbered_lines(out, 1, 100);
    EXPECT_TRUE(out.close());
    const FirstPage page = first_page(printer_output());
    EXPECT_EQ(page.last_body_line, c.last_body_line);
    EXPECT_EQ(page.body_lines, c.last_body_line - 2);
    EXPECT_EQ(page.footer_line, c.footer_line);
    EXPECT_EQ(page.lines, c.lines);
  }
}

TEST_F(PageArithmetic, SeparatorBlockNearThePageEndStartsANewPage) {
  struct Case {
    const char* name;
    int lines_before;  // report lines before the second report's separator block
    bool line_refs;
    bool new_page;
  };
  // The run title block takes lines 3 to 5; report lines follow from line 6, and the
  // separator block takes three lines after them.
  const Case cases[] = {
      {"block ends on line 57", 49, false, false},
      {"block ends on line 58", 50, false, true},
      {"with line references, ends on 56", 48, true, false},
      {"with line references, ends on 57", 49, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const PrinterSetup printer{.width = 132, .length = 66, .line_end = "\r\n"};
    set_printer(printer);
    Context& ctx = start("\"2\"");
    ReportOutput out = open_report_output(ctx, ReportJob{.margin = 5, .line_refs = c.line_refs});
    ASSERT_TRUE(out.is_open());
    print_report_heading(out, {});
    EXPECT_EQ(out.line_counter(), 5);
    emit_numbered_lines(out, 1, c.lines_before);
    print_report_heading(out, {});
    EXPECT_EQ(out.page_number(), c.new_page ? 2 : 1);
    EXPECT_EQ(out.line_counter(), c.new_page ? 0 : 5 + c.lines_before + 3);
  }
}

}  // namespace
}  // namespace tav::test
