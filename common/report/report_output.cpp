// The channel of a print job: writes through the error handling, the screen destination,
// the pause prompt and line 25.
#include "common/report/report_output.h"

#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/status_line.h"
#include "common/platform/screen.h"

namespace tav {

namespace {

constexpr int kLastScreenRow = 24;  // the screen destination scrolls rows 1 to 24

// A control sequence as stored in the block, cut at its first byte 255.
std::string sequence(const SharedState& block, int entry) {
  const std::string& s = block.printer_setup[entry];
  return s.substr(0, s.find('\xFF'));
}

int parameter_byte(const SharedState& block, int index, int fallback) {
  const std::string& p = block.printer_setup[0];
  return static_cast<int>(p.size()) > index ? static_cast<uint8_t>(p[index]) : fallback;
}

}  // namespace

ReportOutput::ReportOutput(Context& ctx, const ReportJob& job)
    : ctx_(&ctx),
      job_(job),
      fwidth_(parameter_byte(ctx.block, pp::kWidth, 80)),
      flength_(parameter_byte(ctx.block, pp::kLength, 66)),
      reset_(sequence(ctx.block, 1)),
      font_(sequence(ctx.block, 2)),
      line_end_(sequence(ctx.block, 3)),
      form_advance_(sequence(ctx.block, 4)),
      line_terminator_(line_end_),
      image_(job.running_text ? LineImage::kMaxWidth : LineImage::kWidth),
      page_number_(job.first_page_number) {}

ReportOutput::~ReportOutput() = default;
ReportOutput::ReportOutput(ReportOutput&&) noexcept = default;
ReportOutput& ReportOutput::operator=(ReportOutput&&) noexcept = default;

bool ReportOutput::flush() {
  if (file_ && !abandoned_) {
    for (;;) {
      Status s = file_->flush();
      if (s.ok()) break;
      show_write_error(s, erl::kClose);
      if (abandoned_) break;
    }
  }
  return !abandoned_;
}

bool ReportOutput::close() {
  (void)flush();
  file_.reset();
  open_ = false;
  return !abandoned_;
}

void ReportOutput::reset_stop() {
  abandoned_ = false;
  last_key_ = 0;
}

void ReportOutput::show_status() {
  if (!ctx_) return;
  // A run shows the status before every subject: when nothing on the screen has changed
  // since it was drawn (the screen's generation counts every change, the cursor's too) and
  // the same text is asked for, line 25 already shows it.
  Screen& screen = ctx_->console.screen();
  if (status_drawn_ && screen.generation() == status_generation_ &&
      screen.attr() == slot_attribute(ctx_->block, slot::kText) &&
      status_shown_column_ == job_.status.column && status_shown_text_ == job_.status.text) {
    return;
  }
  tav::show_status(*ctx_, job_.status.column, job_.status.text);
  status_drawn_ = true;
  status_generation_ = screen.generation();
  status_shown_column_ = job_.status.column;
  status_shown_text_.assign(job_.status.text);
}

bool ReportOutput::take_ask_again() {
  bool again = ask_again_;
  ask_again_ = false;
  return again;
}

// --- Writing -------------------------------------------------------------------------------

bool ReportOutput::write_text(std::string_view bytes, int statement) {
  if (!ctx_ || !open_ || abandoned_) return false;
  if (to_screen()) {
    set_slot(*ctx_, slot::kText);
    ctx_->console.screen().write(bytes);
    return true;
  }
  if (bytes.empty()) return true;
  for (;;) {
    Status s = file_->write(bytes.data(), bytes.size());
    if (s.ok()) return true;
    show_write_error(s, statement);
    if (abandoned_) return false;
  }
}

// Line 25 names the device and the error; Escape abandons the job (the failed write is
// dropped), any other key lets the caller try the same write again.
void ReportOutput::show_write_error(const Status& s, int statement) {
  std::string text = "Error writing to " + device_ + "..." + "(ERR=" + db::free_number(s.number()) +
                     "ERL=" + db::free_number(statement) + ")";
  tav::show_status(*ctx_, job_.write_error_column, text);
  before_key();
  Key key = read_one_key(*ctx_);
  last_key_ = key.code;
  if (last_key_ == keys::kEscape) {
    abandoned_ = true;
    return;
  }
  tav::show_status(*ctx_, job_.resume.column, job_.resume.text);
  if (to_screen()) ctx_->console.screen().locate(screen_row_, 1);
}

bool ReportOutput::write_bytes(std::string_view bytes, int statement) {
  if (to_screen()) return open_ && !abandoned_;
  return write_text(bytes, statement);
}

bool ReportOutput::write_line_end(int statement) {
  if (!ctx_ || !open_ || abandoned_) return false;
  if (to_screen()) {
    screen_newline();
    return true;
  }
  return write_text(line_terminator_, statement);
}

// After a failed write of a line and its end: the error prompt, then the same write again
// until it is done or the job is abandoned.
bool ReportOutput::text_and_end_failed(Status s, bool end_failed, std::string_view text,
                                       int text_statement, int end_statement) {
  for (;;) {
    show_write_error(s, end_failed ? end_statement : text_statement);
    if (abandoned_) return false;
    // The text is written; only the line end is tried again.
    if (end_failed) return write_text(line_terminator_, end_statement);
    end_failed = false;
    s = file_->write_two(text, line_terminator_, &end_failed);
    if (s.ok()) return true;
  }
}

bool ReportOutput::write_line(std::string_view text, int statement) {
  if (to_screen() && ctx_) ctx_->console.screen().locate(screen_row_, 1);
  return write_text_and_end(text, statement, statement);
}

// Blank lines until the line counter reaches `target`: as many write_line_end(kFillLine)
// calls, each counted once written, in one write to the file or device.
void ReportOutput::write_blank_lines(int target) {
  while (line_counter_ < target && ctx_ && open_ && !abandoned_) {
    if (to_screen()) {
      screen_newline();
      ++line_counter_;
      continue;
    }
    if (line_terminator_.empty()) {  // nothing to write: every line is written at once
      line_counter_ = target;
      return;
    }
    int written = 0;
    Status s = file_->write_repeated(line_terminator_, target - line_counter_, &written);
    line_counter_ += written;
    if (s.ok()) return;
    show_write_error(s, erl::kFillLine);
  }
}

// The next row, scrolling rows 1-24 up by one at the bottom (line 25 stays). A screen
// full of lines not yet seen waits with the pause prompt before the scroll would take its
// top line away (unless PgDn asked to wait at the page end instead).
void ReportOutput::screen_newline() {
  Screen& screen = ctx_->console.screen();
  ++unseen_lines_;
  if (screen_row_ < kLastScreenRow) {
    ++screen_row_;
  } else {
    if (unseen_lines_ >= kLastScreenRow && !pause_at_page_end_ && !stopped()) {
      // A program that pages on its own (write_line) has no page and line to show.
      if (emitted_) {
        wait_prompt();
      } else {
        wait_prompt({35, "Waiting..."});
      }
    }
    for (int r = 1; r < kLastScreenRow; ++r)
      for (int c = 1; c <= Screen::kCols; ++c) screen.put(r, c, screen.cell(r + 1, c));
    set_slot(*ctx_, slot::kText);
    screen.clear_span(kLastScreenRow, 1, Screen::kCols);
    screen_row_ = kLastScreenRow;
  }
  screen.locate(screen_row_, 1);
}

void ReportOutput::clear_screen() {
  if (!ctx_) return;
  set_slot(*ctx_, slot::kText);
  ctx_->console.screen().clear();
  screen_row_ = 1;
  unseen_lines_ = 0;
}

// --- The pause -----------------------------------------------------------------------------

void ReportOutput::wait_prompt() {
  if (job_.separate) {
    pause_with({35, "Waiting..."});
  } else {
    std::string text = "Waiting at Page" + db::free_number(page_number_) + "Line" +
                       db::free_number(line_counter_) + "...";
    pause_with({28, text});
  }
}

void ReportOutput::wait_prompt(StatusText text) {
  pause_with(text);
}

void ReportOutput::pause_with(StatusText text) {
  if (!ctx_) return;
  tav::show_status(*ctx_, text.column, text.text);
  unseen_lines_ = 0;
  before_key();
  Key key = read_one_key(*ctx_);
  last_key_ = key.code;
  if (!pause_at_page_end_ && key.is_ext(keys::kPgDn)) pause_at_page_end_ = true;
  bool escape = last_key_ == keys::kEscape;
  if (!escape) tav::show_status(*ctx_, job_.resume.column, job_.resume.text);
  if (to_screen()) ctx_->console.screen().locate(screen_row_, 1);
  if (escape || job_.separate) ask_again_ = true;
}

}  // namespace tav
