/*
 * Asks for the print settings and then produces the chart in one or more passes, each covering one
 * vertical strip of its width. print_chart opens the files and the output, collects the answers
 * and hands them to ChartDriver, whose run builds a new ChartPass for each strip. produce fetches
 * lines from the pass, writes those from the starting line on and keeps the page position, which
 * the pass reads through a pointer while it draws. Escape at any of the questions before printing
 * returns without producing the chart.
 */
#include "programs/tavdesch/print_dialog.h"

#include <optional>

#include "common/database/database.h"
#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/status_line.h"
#include "common/relatives/work_screen.h"
#include "common/report/reference_file.h"
#include "common/report/report_output.h"
#include "programs/tavdesch/chart_pass.h"

namespace tav::tavdesch {

namespace {

constexpr StatusText kPrinting{28, "Printing Descendant Chart"};

std::optional<int> ask_name_format(Context& ctx) {
  constexpr std::string_view kAsk =
      "NAME Format: 1) Last, First  2) LAST, First  3) First Last  4) First LAST";
  for (;;) {
    show_status(ctx, centred_column(kAsk), kAsk);
    const Key key = read_one_key(ctx);
    if (key.is_char(keys::kEscape)) return std::nullopt;
    // Extended keys are excluded because their codes could coincide with those of the digits. The
    // subtraction turns the character '3' into the number 3.
    if (!key.extended && key.code >= '1' && key.code <= '4') return key.code - '0';
    error_tone(ctx);
  }
}

// One key of a Y/N question: nothing on Escape, else whether it was "Y" or "y".
std::optional<bool> ask_yes(Context& ctx, std::string_view question) {
  show_status(ctx, centred_column(question), question);
  const Key key = read_one_key(ctx);
  if (key.is_char(keys::kEscape)) return std::nullopt;
  return key.is_char('Y') || key.is_char('y');
}

// "Start at Beginning? (Y/N)", and for "N" the starting line; nothing on Escape.
std::optional<int> ask_start_line(Context& ctx, int previous) {
  constexpr std::string_view kAsk = "Start at Beginning? (Y/N)";
  show_status(ctx, centred_column(kAsk), kAsk);
  const Key key = read_one_key(ctx);
  if (key.is_char(keys::kEscape)) return std::nullopt;
  if (!key.is_char('N') && !key.is_char('n')) return 1;
  show_status(ctx, 27, "Enter Starting Line #:");
  set_field(ctx, 25, 49, 4, slot::kNumericField, rel::number_using(previous, 4));
  const Key end = edit_row(ctx, 25, 49, 52);
  if (end.is_char(keys::kEscape)) return std::nullopt;
  return field_number(read_field(ctx, 25, 49, 4));
}

class ChartDriver {
 public:
  // The settings are held as a copy, so run can move the offset without changing the caller's.
  ChartDriver(Context& ctx, ReportOutput& out, const PassSettings& settings, int start_line)
      : ctx_(ctx), out_(out), settings_(settings), start_(start_line) {}

  // All strips; the total line count of the last one.
  int run(db::Database& db, int base, ReferenceFile& ref) {
    int lines = 0;
    for (;;) {
      pos_ = PagePosition{};
      on_page_ = 0;
      // A pass can walk the chart only once, so each strip needs a new one. It keeps the address
      // of pos_, which therefore has to be reset before start and kept current between lines.
      ChartPass pass(db, settings_, &pos_);
      // Reference entries of the chart: the person, the generation column in the kind field,
      // the chart line of the box's first name line (negative for a spouse block) in the
      // subject field, then its page and the line of the page. Only the first pass writes.
      if (ref.is_open()) {
        pass.on_remember([&ref](const Remembered& r) {
          add_reference(ref, r.id, r.column, r.line, r.at.page, r.at.line);
        });
      }
      if (out_.to_screen()) out_.clear_screen();
      show_status(ctx_, kPrinting.column, kPrinting.text);
      if (settings_.offset > 0 && start_ == 0) (void)out_.write_bytes(out_.line_end_sequence());
      pass.start(base);
      const bool abandoned = produce(pass);
      lines = pass.line_number();
      // The final page and line must be taken before end_page changes them. Closing the file here
      // is also what keeps later strips from recording the same entries again.
      if (ref.is_open()) (void)close_reference_file(ref, pos_.page, on_page_);
      if (abandoned) break;
      // If the last line just filled a page, on_page_ is already 0 and no empty page is put out.
      if (on_page_ > 0) end_page();
      if (!pass.wider() || !print_again(lines)) break;
      // With a strip width of 79 the offsets run 0, 79, 158 and so on. A file never gets this far,
      // because whole pieces leave wider() false.
      settings_.offset += settings_.width;
    }
    return lines;
  }

 private:
  // The lines of one pass; true when a write error was given up on.
  bool produce(ChartPass& pass) {
    std::string text;
    while (pass.next_line(&text)) {
      const int n = pass.line_number();
      // Lines before the starting line are still composed and counted, so line numbers, pages and
      // reference positions are the same as in a full run.
      if (n >= start_ && !out_.write_line(text)) {
        pass.stop();
        return true;
      }
      ++on_page_;
      page_break(n);
      pos_.line = on_page_ + 1;
      if (ctx_.console.poll_key()) {
        pause(n);
        // Stopping at the prompt is not reported as abandoned, so run still finishes the page and
        // may offer the next strip.
        if (out_.stopped()) return false;
      }
    }
    return false;
  }

  void page_break(int n) {
    const int flength = out_.flength();
    // With a form length of 66 a page holds 66 lines under MN and 62 otherwise.
    const int limit = settings_.options.MN ? flength : flength - 4;
    if (on_page_ < limit) return;
    // Pages made up of skipped lines, and full MN pages without a requested pause, are only
    // counted and send no form advance.
    if (n >= start_ && (!settings_.options.MN || out_.pause_at_page_end())) {
      end_page();
      if (out_.pause_at_page_end()) {
        // The request is cleared before the prompt, so it serves one page end unless it is set
        // again.
        out_.set_pause_at_page_end(false);
        pause(n);
      }
      return;
    }
    ++pos_.page;
    on_page_ = 0;
  }

  void end_page() {
    out_.set_line_counter(on_page_);
    out_.form_advance();
    ++pos_.page;
    on_page_ = 0;
  }

  void pause(int n) {
    const std::string text = "Waiting at line number" + db::free_number(n) + "...";
    out_.wait_prompt({25, text});
  }

  bool print_again(int lines) {
    const std::string text =
        "Print Again with Offset=" + db::free_number(settings_.offset + settings_.width) +
        "? (Y/N)    (" + std::to_string(lines) + " lines)";
    show_status(ctx_, 15, text);
    const Key key = read_one_key(ctx_);
    return key.is_char('Y') || key.is_char('y');
  }

  Context& ctx_;
  ReportOutput& out_;
  PassSettings settings_;
  int start_;
  PagePosition pos_;
  int on_page_ = 0;
};

}  // namespace

void print_chart(Context& ctx, ScreenState* s) {
  if (s->BRID == 0) {
    show_message(ctx, 23, "No Base Record has been Selected...");
    return;
  }
  db::Database db(ctx, db::LayerForm::kSecond);
  if (!db.open_name_file() || !db.open_misc_file()) return;
  ReportJob job;
  job.margin = s->printer.margin;
  job.unable = {30, "Unable to open "};
  job.status = kPrinting;
  job.resume = kPrinting;
  job.write_error_column = 20;
  ReportOutput out = open_report_output(ctx, job);
  if (!out.is_open()) return;
  // Writing before the questions lets an output that fails at once end the print before anything
  // is asked.
  if (!out.write_bytes("\r")) return;  // a write error given up on
  const bool to_file = out.destination() == Destination::kFile;
  PassSettings settings;
  settings.options = load_chart_options(ctx);
  settings.DGLMAX = s->DGLMAX;
  settings.whole_pieces = to_file;
  settings.margin = out.to_screen() ? 0 : s->printer.margin;
  settings.width = out.to_screen() ? 79 : out.fwidth();
  settings.lines = out.to_screen() ? screen_lines() : printer_lines(ctx.block.printer_setup[5]);

  const std::optional<int> format = ask_name_format(ctx);
  if (!format) return;
  settings.name_format = *format;
  const std::optional<bool> want_ref = ask_yes(ctx, "Create REFERENCE File for Index?  (Y/N)");
  if (!want_ref) return;
  ReferenceFile ref;
  if (*want_ref && !open_reference_file(ctx, db.stamp(), db.person_count(), true, &ref)) return;
  // A file keeps 0, and as line numbers begin at 1, all its lines are written.
  int start = 0;
  if (!to_file) {
    const std::optional<int> line = ask_start_line(ctx, s->start_line);
    if (!line) return;
    start = *line;
    // Remembered in the screen state, so the next print offers this number as the previous answer.
    s->start_line = start;
  }
  ChartDriver driver(ctx, out, settings, start);
  const int lines = driver.run(db, s->BRID, ref);
  (void)out.close();
  show_message(ctx, 26, "End of Report (" + std::to_string(lines) + " lines)...");
  if (out.to_screen()) {
    set_slot(ctx, slot::kText);
    ctx.console.screen().clear();
  }
}

}  // namespace tav::tavdesch
