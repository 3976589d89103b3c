// The printed or filed error report: the heading, the error lines with their own page
// count (a new page once the lines of a page pass nine tenths of the form length) and the
// summary. Lines go out through the print job, which handles write errors: after a failed
// write the user's Escape drops that write only, and the closing summary is not written.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/report/report_output.h"
#include "programs/tavcheck/parameters.h"

namespace tav::tavcheck {

// Totals of one validation.
struct Counts {
  int total = 0;
  int persons = 0;
  std::array<int, kOptionCount + 1> per_option{};  // index = option number
};

class ErrorReport {
 public:
  ErrorReport(Context& ctx, ReportOutput& out) : ctx_(ctx), out_(out) {}
  // Nothing is written on the screen destination.
  bool writing() const { return out_.is_open() && !out_.to_screen(); }
  // True once a write was given up with Escape (the summary is then left out).
  bool write_abandoned();
  // One line: the margin, the text cut to the form width, the line end.
  void line(std::string_view text);
  void heading(const Parameters& p, int to_check, int person_count);
  void summary(const Counts& c);
  // The form-advance sequence of the printer setup (up to a pause mark, byte 254).
  void form_advance();

 private:
  Context& ctx_;
  ReportOutput& out_;
  int lines_on_page_ = 0;
  bool abandoned_ = false;
  std::string full_;  // the line being written, its buffer kept from line to line
};

// The heading's lines "Checking for:" with one line per option that is on.
std::vector<std::string> checking_for_lines(const Parameters& p);

}  // namespace tav::tavcheck
