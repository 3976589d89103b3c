// Printer settings out of the usual range.
#include "tests/report/report_fixture.h"

namespace tav::test {
namespace {

class OddSettings : public ReportBench {};

// Settings out of the usual range still give bounded pages and never write outside the image.
TEST_F(OddSettings, PagesStayBounded) {
  struct Case {
    const char* name;
    int width, length, margin, offset;
    const char* form_advance;
  };
  const Case cases[] = {
      {"zero length, no form advance", 80, 0, 0, 0, ""},
      {"one line", 80, 1, 0, 0, "\xfe"},
      {"widest, longest", 255, 255, 99, 0, ""},
      {"zero width", 0, 66, 5, 0, "\x0c"},
      {"offset past the image", 132, 66, 10, 999, "\x0c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PrinterSetup p;
    p.width = c.width;
    p.length = c.length;
    p.form_advance = c.form_advance;
    set_printer(p);
    block_.file_names[fn::kReportFile] = "REPORT  .FIL  ";
    Context& ctx = start("\"3\" ENTER");
    ReportOutput out = open_report_output(
        ctx,
        ReportJob{.margin = c.margin, .offset = c.offset, .page_numbers = true, .line_refs = true});
    ASSERT_TRUE(out.is_open());
    emit_numbered_lines(out, 1, 300);
    out.end_page();
    EXPECT_GT(out.page_number(), 1);
    EXPECT_TRUE(out.close());
    TearDown();
  }
  SetUp();
}

}  // namespace
}  // namespace tav::test
