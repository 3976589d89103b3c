// Lines and pages: the two top-margin lines of a page, line references, the page break at
// nine tenths of the form length, footers, the form advance with its pause mark, and the
// pages before the first page to print, which are laid out but never written.
#include "common/database/display.h"
#include "common/report/report_output.h"

namespace tav {

namespace {

constexpr char kPauseMark = '\xFE';  // byte 254 in the form-advance sequence

}  // namespace

void ReportOutput::emit_line() {
  if (!open_ || abandoned_) return;
  emitted_ = true;
  if (job_.running_text) {
    write_physical_line();
    return;
  }
  while (line_counter_ < 2) {
    write_physical_line();
    if (stopped() || abandoned_) return;
  }
  write_physical_line();
}

void ReportOutput::write_physical_line() {
  ++line_counter_;
  if (!page_suppressed()) {
    const bool refs = line_counter_ % 10 == 0 && !job_.separate && job_.line_refs;
    if (refs && job_.running_text && column_offset_ > 4) {
      image_.put(column_offset_ - 4, 2, right_aligned(line_counter_, 2));
      image_.put(column_offset_ - 2, 1, ">");
    } else if (refs && !job_.running_text && column_offset_ > 3) {
      image_.put(column_offset_ - 3, 2, right_aligned(line_counter_, 2));
      image_.put(column_offset_ - 1, 1, ">");
    }
    if (to_screen()) ctx_->console.screen().locate(screen_row_, 1);
    if (line_counter_ > 2 || job_.running_text) {
      write_text_and_end(image_.columns(job_.offset + 1, output_width()), erl::kLineText,
                         erl::kLineEnd);
    } else {
      write_line_end(erl::kLineEnd);
    }
  }
  if (line_counter_ > 2 || job_.running_text) {
    image_.blank();
    // The body ends past 0.9 x flength + 1 (one line earlier with line references).
    int limit = 9 * flength_ + 10 - (job_.line_refs ? 10 : 0);
    if (line_counter_ * 10 > limit) end_page();
  }
  if (!abandoned_) poll_pause();
}

void ReportOutput::end_page() {
  if (!open_) return;
  if (!page_suppressed() && !to_screen() && line_counter_ != 0 && !abandoned_) {
    if (job_.page_numbers) {
      write_blank_lines(flength_ - 5);
      image_.put(column_offset_ + job_.footer_column, 10, "Page" + db::free_number(page_number_));
      write_text_and_end(image_.columns(job_.offset + 1, output_width()), erl::kFooter,
                         erl::kFooter);
      ++line_counter_;
      image_.blank();
    }
    form_advance();
  }
  line_counter_ = 0;
  ++page_number_;
  if (pause_at_page_end_) {
    pause_at_page_end_ = false;
    wait_prompt();
  }
}

void ReportOutput::form_advance() {
  if (!open_ || to_screen() || abandoned_) return;
  std::string_view part = form_advance_;
  if (size_t mark = part.find(kPauseMark); mark != std::string_view::npos) {
    part = part.substr(0, mark);
    if (destination_ == Destination::kPrinter) pause_at_page_end_ = true;
  }
  if (!part.empty()) {
    write_text(part, erl::kFormAdvance);
    return;
  }
  write_blank_lines(flength_);
}

void ReportOutput::restart_report() {
  if (!open_) return;
  if (!to_screen()) write_text(reset_ + font_, erl::kStartSequences);
  line_counter_ = 0;
}

std::string report_date_today(Context& ctx) {
  DateTime now = ctx.host.now();
  return db::format_date(now.year, now.month * 100 + now.day);
}

const std::string& report_separator() {
  static const std::string separator = [] {
    std::string s(125, ' ');
    for (size_t i = 0; i < s.size(); i += 2) s[i] = '*';
    return s;
  }();
  return separator;
}

namespace {

// The first report column at or after 6 where two blanks follow each other.
int end_of_name(const ReportOutput& out) {
  const int base = out.column_offset();
  for (int c = 6; base + c + 1 <= LineImage::kWidth; ++c) {
    if (out.image().at(base + c) == ' ' && out.image().at(base + c + 1) == ' ') return c;
  }
  return LineImage::kWidth - base;
}

// "Date Prepared:" with the report date, then a blank line.
void date_lines(ReportOutput& out) {
  out.put_text(1, 14, "Date Prepared:");
  out.put_text(16, db::kDateWidth, out.report_date());
  out.emit_line();
  if (out.stopped()) return;
  out.emit_line();
}

void separate_heading(ReportOutput& out, const HeadingSubject& subject) {
  out.set_line_counter(0);
  out.put_text(1, 19, "Family Group Report");
  out.emit_line();
  if (out.stopped()) return;
  out.put_text(1, 4, "For:");
  out.put_text(6, db::kNameWidth, subject.name);
  if (subject.show_id) {
    int e = end_of_name(out);
    out.put_text(e + 2, 10, "(ID=_____)");
    out.put_text(e + 6, 5, right_aligned(subject.id, 5));
  }
  out.emit_line();
  if (out.stopped()) return;
  date_lines(out);
}

void merged_heading(ReportOutput& out) {
  if (out.page_number() <= out.job().first_page_number && out.line_counter() == 0) {
    out.put_text(1, 20, "Family Group Reports");
    out.emit_line();
    if (out.stopped()) return;
    date_lines(out);
    return;
  }
  out.emit_line();
  if (out.stopped()) return;
  out.put_text(1, 125, report_separator());
  out.emit_line();
  if (out.stopped()) return;
  out.emit_line();
  if (out.stopped()) return;
  // A family group does not start in the last part of a page: past 0.85 x flength + 1.
  int limit = 85 * out.flength() + 100 - (out.job().line_refs ? 100 : 0);
  if (out.line_counter() * 100 > limit) out.end_page();
}

}  // namespace

void print_report_heading(ReportOutput& out, const HeadingSubject& subject) {
  if (out.job().separate) {
    separate_heading(out, subject);
  } else {
    merged_heading(out);
  }
}

}  // namespace tav
