/*
 * Prints one finished chart page through the print job, by one of two paths. The job's status
 * texts are set first; then a screen gets the page in two passes, while a printer or file gets it
 * once, line by line, followed by a form advance. A pause is polled after each chart line, and the
 * result tells the caller whether the page was completed, left at Escape or given up after a
 * failed write.
 */
#include "programs/tavchart/chart_output.h"

#include "common/frame/status_line.h"

namespace tav::tavchart {

namespace {

constexpr int kScreenColumns = 79;
constexpr int kChartWidth = 130;

// False when Escape was pressed at the pause.
bool pause_on_key(ReportOutput& out) {
  out.set_last_key(0);
  out.poll_pause();
  return !out.stopped();
}

PageWritten to_screen(ReportOutput& out, const ChartPage& page) {
  out.clear_screen();
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass starts at column 130 - 79 + 1 = 52, so it ends at column 130 and repeats
    // columns 52 to 79 of the first.
    const int first = pass == 0 ? 1 : kChartWidth - kScreenColumns + 1;
    for (int line = 0; line < kPageLines; ++line) {
      if (!out.write_line(page.columns(line, first, kScreenColumns)))
        return PageWritten::kAbandoned;
      if (!pause_on_key(out)) return PageWritten::kEscaped;
    }
  }
  return PageWritten::kDone;
}

}  // namespace

PageWritten write_chart_page(ReportOutput& out, const ChartPage& page, int margin, int offset,
                             const std::string& status) {
  out.job().status = {27, status};
  out.job().resume = {27, status};
  out.job().separate = true;  // the pause shows "Waiting..."
  out.show_status();
  if (out.to_screen()) return to_screen(out, page);
  const int width = out.fwidth() - margin;
  // A margin of 10 with offset 0 puts 9 blanks before each line; a margin smaller than the offset
  // puts none.
  const std::string tab = margin > 0 && margin >= offset ? std::string(margin - 1, ' ') : "";
  if (!out.write_line("")) return PageWritten::kAbandoned;
  PageWritten result = PageWritten::kDone;
  int written = 1;
  for (int line = 0; line < kPageLines; ++line) {
    if (!out.write_line(tab + page.columns(line, offset + 1, width))) {
      return PageWritten::kAbandoned;
    }
    ++written;
    if (!pause_on_key(out)) {
      result = PageWritten::kEscaped;
      break;
    }
  }
  // A chart left off at Escape still ends its page, so the next one starts on a new page.
  out.set_last_key(0);
  // The count includes the empty line, so a full page gives 65.
  out.set_line_counter(written);
  out.form_advance();
  if (out.abandoned()) return PageWritten::kAbandoned;
  if (result == PageWritten::kEscaped) return result;
  if (out.pause_at_page_end()) {
    out.set_pause_at_page_end(false);
    out.wait_prompt({35, "Waiting..."});
    if (out.stopped()) return PageWritten::kEscaped;
  }
  return PageWritten::kDone;
}

}  // namespace tav::tavchart
