// A report on the screen waits after every full screen (24 lines) with the pause prompt:
// any key shows the next screen, PgDn runs on to the end of the page, Escape stops. Report
// files and printers never wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frame/state_block.h"
#include "common/platform/host.h"
#include "common/platform/script_console.h"
#include "common/report/report_output.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

// Notes line 25 and the rows 1 and 24 whenever a key is asked for.
class RecordingConsole : public ScriptConsole {
 public:
  using ScriptConsole::ScriptConsole;
  struct Seen {
    std::string status, top, bottom;
  };
  Key read_key(const std::function<void()>& idle = {}) override {
    seen.push_back({trimmed(screen().row_text(25)), trimmed(screen().row_text(1)),
                    trimmed(screen().row_text(24))});
    return ScriptConsole::read_key(idle);
  }
  std::vector<Seen> seen;

 private:
  static std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
  }
};

struct ReportRun {
  std::vector<RecordingConsole::Seen> seen;
  int written = 0;  // report lines emitted before the job stopped
  size_t keys_left = 0;
};

// Emits "Line 1" ... "Line <lines>" on a form of `length` lines to `device`.
ReportRun report(const std::string& device, const std::string& keys, int lines, int length) {
  test::TempDir dir;
  SharedState block = initialized_block();
  block.file_names[fn::kPrinterDevice] = device;
  block.printer_setup[0][3] = static_cast<char>(length);
  RecordingConsole console(keys);
  Host host;
  Context ctx{block, console, host};
  ReportOutput out = open_report_output(ctx, ReportJob{});
  EXPECT_TRUE(out.is_open());
  ReportRun run;
  for (int n = 1; n <= lines && !out.stopped(); ++n) {
    out.put_text(1, 10, "Line " + std::to_string(n));
    out.emit_line();
    ++run.written;
  }
  out.end_page();
  EXPECT_TRUE(out.close());
  run.seen = console.seen;
  run.keys_left = console.steps_left();
  return run;
}

TEST(ScreenPause, AnyKeyShowsTheNextScreen) {
  // 62 screen lines (two top-margin lines and 60 report lines) on one long page.
  const ReportRun r = report("SCRN:", "SPACE \"x\"", 60, 120);
  ASSERT_EQ(r.seen.size(), 2u);
  EXPECT_EQ(r.seen[0].status, "Waiting at Page 1 Line 24 ...");
  EXPECT_EQ(r.seen[0].top, "") << "the page's first line is still on the screen";
  EXPECT_EQ(r.seen[0].bottom, "Line 22");
  EXPECT_EQ(r.seen[1].status, "Waiting at Page 1 Line 48 ...");
  EXPECT_EQ(r.seen[1].top, "Line 23") << "the line after the last screen's";
  EXPECT_EQ(r.seen[1].bottom, "Line 46");
  EXPECT_EQ(r.written, 60);
  EXPECT_EQ(r.keys_left, 0u);
}

TEST(ScreenPause, PgDnRunsOnToThePageEnd) {
  // Pages of 38 lines (form length 40): PgDn at the first screen waits next at the page end,
  // and from there after every full screen again.
  const ReportRun r = report("SCRN:", "PGDN SPACE SPACE SPACE", 80, 40);
  ASSERT_EQ(r.seen.size(), 4u);
  EXPECT_EQ(r.seen[0].status, "Waiting at Page 1 Line 24 ...");
  EXPECT_EQ(r.seen[1].status, "Waiting at Page 2 Line 0 ...");
  EXPECT_EQ(r.seen[2].status, "Waiting at Page 2 Line 24 ...");
  EXPECT_EQ(r.seen[3].status, "Waiting at Page 3 Line 10 ...");
  EXPECT_EQ(r.written, 80);
  EXPECT_EQ(r.keys_left, 0u);
}

TEST(ScreenPause, EscapeStopsTheReport) {
  const ReportRun r = report("SCRN:", "ESC", 60, 120);
  ASSERT_EQ(r.seen.size(), 1u);
  EXPECT_EQ(r.written, 22);
}

TEST(ScreenPause, FilesAndPrintersDoNotWait) {
  // No key in the script: a wait would end it.
  const ReportRun file = report("LPT1:", "\"3\" ENTER", 200, 66);
  EXPECT_EQ(file.written, 200);
  EXPECT_EQ(file.seen.size(), 2u) << "only the destination and the file name";
  const ReportRun printer = report("LPT1:", "\"2\"", 200, 66);
  EXPECT_EQ(printer.written, 200);
  EXPECT_EQ(printer.seen.size(), 1u);
}

}  // namespace
}  // namespace tav
