// The print job: the one output channel of a report program (the screen, the printer device
// named by `pdest`, or a report file) and the pages written through it. Report code puts
// text into the line image and calls emit_line(); only this layer knows devices, margins,
// pages, footers, pauses and write errors. Every write goes through one error handler:
// a failed write is retried at the user's word or the job is abandoned; it is never
// reported as done. The variations between report programs (prompt wordings and columns,
// status texts, width and length checks, the pause form) are fields of ReportJob.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/frame/program.h"
#include "common/platform/console.h"
#include "common/platform/host.h"
#include "common/platform/keys.h"
#include "common/report/line_image.h"

namespace tav {

enum class Destination : int16_t { kNone = 0, kScreen = 1, kPrinter = 2, kFile = 3 };

// A line-25 text and the column it is written from. The text is not copied: use literals or
// text that outlives the job.
struct StatusText {
  int column = 1;
  std::string_view text;
};

// What a program asks of its print job. The defaults are those of the family group report.
struct ReportJob {
  int margin = 0;  // `fmargin`: column offset of printer and file jobs
  int offset = 0;  // `foffset`: columns cut from the left of every line image

  // Width question: asked when fwidth + width_credit < required_width (0: never asked).
  // The family group report asks for fmargin + 124; the charts for fmargin + 130 with
  // width_credit = foffset.
  int required_width = 0;
  int width_credit = 0;
  // Length question: asked when flength < required_length (0: never; the charts ask 66).
  int required_length = 0;
  int question_column = 10;

  StatusText destination_prompt{20, "SELECT:  (1)SCREEN  (2)PRINTER  (3)FILE"};
  StatusText file_name_prompt{21, "Enter REPORT File Name: "};
  int file_name_column = 45;  // the 14-character field, drawn in slot 8
  // Escape in the file-name field: false cancels the job, true asks for the destination again.
  bool file_escape_reprompts = false;
  // Asked after the destination is chosen and before it is opened (the data validation's
  // "Echo Error Messages on Screen?"); returning false cancels the job.
  std::function<bool(Context&, Destination)> confirm_destination;
  StatusText opening{31, "Opening file "};
  StatusText unable{30, "Unable to open "};
  // After "Unable to open ...": true asks for the destination again (printer and file);
  // false cancels, leaving the key read in last_key() so the caller can tell Escape.
  bool reprompt_after_open_failure = true;
  // With reprompt: Escape at "Unable to open ..." still cancels (the ancestor chart's dialog).
  bool escape_after_open_failure_cancels = false;

  StatusText status{26, "Printing FAMILY GROUP Report"};  // shown by show_status()
  StatusText resume{26, "Printing FAMILY GROUP Report"};  // after a pause or a retried write
  int write_error_column = 28;  // "Error writing to ..." (the descendant chart's is 20)

  // Separate reports and worksheets: the pause shows "Waiting...", no line references, and
  // every pause asks the subject loop to ask again before the next subject.
  bool separate = false;
  bool page_numbers = false;  // "Page n" footers
  int footer_column = 57;     // report column of the footer (the relative report centres it)
  bool line_refs = false;     // "20>" every ten lines in the margin
  int first_page_number = 1;
  int first_page_to_print = 0;  // pages below it are laid out but not written; 0 prints all

  // Running text (the free-form family group report): a 255-column line image that
  // emit_line() writes on every line, the two top lines of a page included (the report
  // writes its own top-margin lines); line references at margin columns offset-4 to
  // offset-2, only when the column offset is above 4.
  bool running_text = false;
};

// Statement numbers shown after "ERL=" for the writes of this layer.
namespace erl {
inline constexpr int kStartSequences = 1;
inline constexpr int kLineText = 2;
inline constexpr int kLineEnd = 3;
inline constexpr int kFooter = 4;
inline constexpr int kFormAdvance = 5;
inline constexpr int kFillLine = 6;
inline constexpr int kCaller = 7;  // write_bytes() and write_line() of report programs
inline constexpr int kClose = 8;
}  // namespace erl

class ReportOutput {
 public:
  // A closed job (destination none); open_report_output() makes a real one.
  ReportOutput() = default;
  ReportOutput(Context& ctx, const ReportJob& job);
  // Closes without asking anything; call close() first so a failing flush is reported.
  ~ReportOutput();
  ReportOutput(ReportOutput&&) noexcept;
  ReportOutput& operator=(ReportOutput&&) noexcept;
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;

  // --- The channel ---------------------------------------------------------------------
  bool is_open() const { return open_; }
  Destination destination() const { return destination_; }
  bool to_screen() const { return destination_ == Destination::kScreen; }
  // "SCRN:", the value of `pdest`, or the 14-character report file name.
  const std::string& device() const { return device_; }
  int column_offset() const { return column_offset_; }
  const std::string& extra_terminator() const { return extra_terminator_; }
  // The job description; programs may change its run flags (separate, page_numbers,
  // line_refs) after opening, as the family group driver does.
  ReportJob& job() { return job_; }
  const ReportJob& job() const { return job_; }
  // Switches an open job to running text (ReportJob::running_text) before its first line;
  // the line image becomes 255 columns, blank.
  void set_running_text() {
    job_.running_text = true;
    image_ = LineImage(LineImage::kMaxWidth);
  }

  // Printer settings of the block, read when the job opened.
  int fwidth() const { return fwidth_; }
  int flength() const { return flength_; }
  // Image width written per line: fwidth, or 79 on the screen when fwidth is above 79.
  int output_width() const { return screen_device_ && fwidth_ > 79 ? 79 : fwidth_; }
  const std::string& line_end_sequence() const { return line_end_; }
  // The blank-free line end a file needs beyond the printer's own line-end sequence.
  void set_extra_terminator(std::string_view t) {
    extra_terminator_ = t;
    line_terminator_ = line_end_ + extra_terminator_;
  }

  // Sends what is buffered to the device or file now (before "End of Report...", so that
  // a report file is whole while the prompt waits). A failing flush goes through the
  // write-error handling; returns false when the job was or became abandoned.
  bool flush();
  // Flushes and closes the device or file; false when the job was or became abandoned.
  bool close();

  // --- Keys and line 25 ----------------------------------------------------------------
  int last_key() const { return last_key_; }
  void set_last_key(int code) { last_key_ = code; }
  // The report code stops when this is true (the last key is Escape, 27).
  bool stopped() const { return last_key_ == keys::kEscape; }
  bool abandoned() const { return abandoned_; }
  // Clears the abandoned flag and the last key for the next report of a run.
  void reset_stop();
  bool pause_at_page_end() const { return pause_at_page_end_; }
  void set_pause_at_page_end(bool on) { pause_at_page_end_ = on; }

  // Shows the job's status text (job().status) on line 25.
  void show_status();
  // The pause: the job's form ("Waiting..." or "Waiting at Page n Line m ..."), one key.
  // PgDn arms a stop at the end of the page; any key but Escape shows job().resume again.
  void wait_prompt();
  // The same pause with a text of the caller's ("Waiting at line #" ...).
  void wait_prompt(StatusText text);
  // Polls the keyboard without waiting; a waiting key is taken and the pause is shown.
  void poll_pause() {
    if (ctx_ && ctx_->console.poll_key()) wait_prompt();
  }
  // Screen updates a run holds back (the subject loop's "Processing ID:" field, drawn at
  // every few subjects only) are drawn by `draw` before the job waits for any key (pauses,
  // write errors, the reference file's messages), so every screen a key is asked on is
  // whole. An empty function holds nothing back.
  void set_before_key(std::function<void()> draw) { before_key_ = std::move(draw); }
  void before_key() const {
    if (before_key_) before_key_();
  }
  // True once after a pause that should make the subject loop ask again (its "A" answer,
  // print all remaining subjects, is reset by Escape and by every pause of separate jobs).
  bool take_ask_again();

  // --- Screen destination --------------------------------------------------------------
  // Row at which the next screen line goes (1-24; the screen scrolls rows 1 to 24). After
  // every 24 lines the job waits with the pause prompt, so a report can be read on the
  // screen: any key shows the next screen, PgDn runs on to the page end, Escape stops.
  int screen_row() const { return screen_row_; }
  void set_screen_row(int row) { screen_row_ = row; }
  // Clears the screen in slot 1 and puts the next line on row 1 (a report starting afresh).
  void clear_screen();

  // --- Raw writes for programs that page on their own (charts, validations) -----------
  // Writes bytes through the error handling (nothing on the screen destination); false
  // when the job is abandoned.
  bool write_bytes(std::string_view bytes, int statement = erl::kCaller);
  // One line: on the screen `text` at the screen row and a new line; on printer and file
  // `text`, the line-end sequence and the extra terminator.
  bool write_line(std::string_view text, int statement = erl::kCaller);
  // The page end after the body and footer: the form-advance sequence up to a byte 254
  // (which arms the pause on the printer), or blank lines until the line counter reaches
  // flength when that part is empty. Writes nothing on the screen or when abandoned.
  void form_advance();
  // Writes the reset and font sequences again and restarts the page (printing a stopped
  // report again).
  void restart_report();

  // --- Pages ---------------------------------------------------------------------------
  LineImage& image() { return image_; }
  const LineImage& image() const { return image_; }
  // Puts text into the line image at a report column (image column = column offset + c).
  void put_text(int column, int width, std::string_view text) {
    image_.put(column_offset_ + column, width, text);
  }
  // Writes the image as the next line of the report, with the two top-margin lines of a
  // new page, the line reference, the page break and the pause; check stopped() after it.
  void emit_line();
  // Finishes the current page: footer, form advance or fill, pause when armed; the page
  // number grows by 1 in every case.
  void end_page();

  int line_counter() const { return line_counter_; }
  void set_line_counter(int n) { line_counter_ = n; }
  int page_number() const { return page_number_; }
  void set_page_number(int n) { page_number_ = n; }
  int first_page_to_print() const { return job_.first_page_to_print; }
  void set_first_page_to_print(int n) { job_.first_page_to_print = n; }
  // True while the current page is below the first page to print (nothing is written).
  bool page_suppressed() const { return page_number_ < job_.first_page_to_print; }

  // The report date, 11 characters: today's date in the suite's form when the job opened;
  // programs set it again when their options are accepted (worksheets: underscores).
  const std::string& report_date() const { return report_date_; }
  void set_report_date(std::string date) { report_date_ = std::move(date); }

 private:
  friend class JobOpener;  // the opening dialog (print_job.cpp)

  void write_physical_line();
  bool write_line_end(int statement);
  // write_text(text, text_statement) and then write_line_end(end_statement), with one
  // write to a file or device. (The common case inline: every line of a report comes here.)
  bool write_text_and_end(std::string_view text, int text_statement, int end_statement) {
    if (ctx_ && open_ && !abandoned_ && file_ && !to_screen() && !text.empty() &&
        !line_terminator_.empty()) {
      bool end_failed = false;
      Status s = file_->write_two(text, line_terminator_, &end_failed);
      return s.ok() || text_and_end_failed(s, end_failed, text, text_statement, end_statement);
    }
    return write_text(text, text_statement) && write_line_end(end_statement);
  }
  bool text_and_end_failed(Status s, bool end_failed, std::string_view text, int text_statement,
                           int end_statement);
  bool write_text(std::string_view bytes, int statement);
  void write_blank_lines(int target);
  void screen_newline();
  void show_write_error(const Status& s, int statement);
  void pause_with(StatusText text);

  Context* ctx_ = nullptr;
  ReportJob job_;
  std::function<void()> before_key_;
  std::unique_ptr<HostFile> file_;

  Destination destination_ = Destination::kNone;
  std::string device_;
  bool screen_device_ = false;  // device_ is "SCRN:" (kept apart: asked at every line)
  int column_offset_ = 0;
  std::string extra_terminator_;
  bool open_ = false;
  bool abandoned_ = false;
  bool pause_at_page_end_ = false;
  bool ask_again_ = false;
  int screen_row_ = 1;
  int unseen_lines_ = 0;  // screen lines written since the last pause
  bool emitted_ = false;  // lines came through emit_line (pages and lines counted)
  int last_key_ = 0;
  // What show_status() drew last and the screen's generation right after it.
  bool status_drawn_ = false;
  uint64_t status_generation_ = 0;
  int status_shown_column_ = 0;
  std::string status_shown_text_;  // a copy: the job's text may be gone by the next draw

  int fwidth_ = 80;
  int flength_ = 66;
  std::string reset_, font_, line_end_, form_advance_;
  std::string line_terminator_;  // line_end_ + extra_terminator_, written after every line

  LineImage image_;
  int line_counter_ = 0;
  int page_number_ = 1;
  std::string report_date_;
};

// Opens the job: the width (and length) questions, the destination prompt (none when
// `pdest` is "SCRN:"), the report file name, the opening of the device or file, the reset and
// font sequences. A report file (or printer device) that is a database or configuration file
// is refused as a file that cannot be opened (common/frame/protected_files.h). The result
// is_open() only when a destination was chosen and opened; on a cancel its last_key() is 27,
// or the key read after "Unable to open" when the job does not ask again
// (reprompt_after_open_failure false).
ReportOutput open_report_output(Context& ctx, const ReportJob& job);

// Today's date from the host clock as the suite shows dates (11 characters, "20 Dec 2026").
std::string report_date_today(Context& ctx);

// What the family group heading needs of its subject.
struct HeadingSubject {
  std::string_view name;  // 52 characters, as format_name gives it
  int id = 0;
  bool show_id = false;  // IDs printed ("Y" or "H") and not a blank worksheet name
};

// Writes the block that starts one family group report: the title block of a separate report
// or worksheet, the run title of a merged run, or the separator block between merged reports
// (pushed to the next page near the bottom). Stops after any line when stopped().
void print_report_heading(ReportOutput& out, const HeadingSubject& subject);

// The separator between merged reports: 125 columns, "*" in every odd one.
const std::string& report_separator();

}  // namespace tav
