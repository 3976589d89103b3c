// A key script may end after any key of a print job: at the width question, the destination
// prompt, the file-name field, a pause or a write error. The job then ends with the script;
// it never hangs or fails.
#include <string>
#include <vector>

#include "tests/report/report_fixture.h"

namespace tav::test {
namespace {

class ScriptEnd : public ReportBench {};

TEST_F(ScriptEnd, TheJobEndsWithTheScriptAfterAnyKey) {
  struct Walk {
    const char* name;
    bool write_errors;  // the report file fails twice with a full disk
    std::vector<const char*> keys;
  };
  const Walk walks[] = {
      {"questions, field and pauses",
       false,
       {"\"y\"", "\"4\"", "\"3\"", "CTRL-END", "\"out.txt\"", "BS", "ENTER", "@SPACE", "PGDN",
        "SPACE", "@KEY:0", "SPACE", "@ESC"}},
      {"write errors", true, {"\"y\"", "\"3\"", "ENTER", "SPACE", "SPACE", "@ESC"}},
  };
  for (const Walk& w : walks) {
    for (size_t n = 0; n <= w.keys.size(); ++n) {
      std::string script;
      for (size_t i = 0; i < n; ++i) script += std::string(w.keys[i]) + " ";
      SCOPED_TRACE(std::string(w.name) + ": " + script);
      TearDown();
      SetUp();
      PrinterSetup printer;
      printer.width = 60;
      printer.form_advance = "\xfe";  // a pause after every page on the printer
      set_printer(printer);
      block_.file_names[fn::kReportFile] = "REPORT  .FIL  ";
      if (w.write_errors) fault_host().fail_writes("REPORT  .FIL  ", 61, 2);
      Context& ctx = start(script);
      try {
        ReportOutput out = open_report_output(
            ctx, ReportJob{.required_width = 124, .page_numbers = true, .line_refs = true});
        if (out.is_open()) {
          emit_numbered_lines(out, 1, 150);
          out.end_page();
          out.close();
        }
      } catch (const ScriptEnded&) {
        EXPECT_EQ(console().steps_left(), 0u);  // it ended only once every key was taken
      }
    }
  }
}

}  // namespace
}  // namespace tav::test
