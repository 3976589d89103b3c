/*
 * Builds the report's text and sends it out line by line. The heading and the summary compose
 * strings and pass them to `line`, which drops them when nothing is being written, applies margin
 * and width and hands them to the print job. The page count is kept between calls, so heading,
 * error lines and summary fill the same pages.
 */
#include "programs/tavcheck/error_report.h"

#include <cstdio>
#include <vector>

#include "common/report/line_image.h"

namespace tav::tavcheck {

namespace {

std::string n(int v) {
  return std::to_string(v);
}

std::string system_date(Context& ctx) {
  const DateTime t = ctx.host.now();
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month, t.day, t.year);
  return text;
}

}  // namespace

std::vector<std::string> checking_for_lines(const Parameters& p) {
  const std::string msc(1, p.MSC()), fsc(1, p.FSC());
  // The texts stand in option order counted from 0, so option 1 takes texts[0]; a new option needs
  // its text at the matching place.
  const std::string texts[kOptionCount] = {
      "   Invalid Dates",
      "   Ages which are greater than " + n(p.HIAGE()),
      "   Age at marriage which is less than " + n(p.MYA()) + " or greater than " + n(p.MOA()),
      "   Spouses which differ in age by more than " + n(p.MDIF()) + " years",
      "   Parents who were less than " + n(p.PYA()) + " years old, or more than " + n(p.POA()) +
          " years old at the birth of a child",
      "   Parents who are not married",
      "   Blank marriage records",
      "   Children with Surname different from father's",
      "   Sex codes other than:  Male=" + msc + " or Female=" + fsc,
      "   Fathers with sex code which is not = " + msc +
          " or Mothers with sex code which is not = " + fsc,
      "   Spouses with the same sex",
  };
  std::vector<std::string> lines{"Checking for:"};
  for (int option = 1; option <= kOptionCount; ++option) {
    if (p.option(option)) lines.push_back(texts[option - 1]);
  }
  return lines;
}

// The flag stays set although the print job's own state is cleared here, so later lines still go
// out while a caller can learn that one was given up.
bool ErrorReport::write_abandoned() {
  if (out_.abandoned()) {
    abandoned_ = true;
    out_.reset_stop();  // the next line is written again
  }
  return abandoned_;
}

void ErrorReport::line(std::string_view text) {
  if (!writing()) return;
  (void)write_abandoned();
  const int length = std::max(1, out_.flength());
  // Tested before the line is written, in whole numbers: with a form length of 66, 59 lines give
  // 590 against 594 and 60 give 600, so the 61st line starts a new page.
  if (lines_on_page_ * 10 > length * 9) {
    if (out_.destination() == Destination::kPrinter) {
      form_advance();
      (void)out_.write_bytes(out_.line_end_sequence());
    }
    lines_on_page_ = 0;
  }
  const int offset = std::max(0, out_.column_offset());
  const int width = out_.fwidth();
  if (offset == 0 && (width <= 0 || int(text.size()) <= width)) {
    (void)out_.write_line(text);  // as it stands: no copy
  } else {
    std::string& full = full_;
    full.assign(size_t(offset), ' ');
    full.append(text);
    // The width counts the margin too: offset 5 and width 80 leave 75 characters of text. A width
    // of 0 or less cuts nothing.
    if (int(full.size()) > width && width > 0) full.resize(size_t(width));
    (void)out_.write_line(full);
  }
  (void)write_abandoned();
  ++lines_on_page_;
}

void ErrorReport::heading(const Parameters& p, int to_check, int person_count) {
  line("Tavrenna: Data Validation Report");
  line("Family File: " + ctx_.block.file_names[fn::kNameFile] + "  (Checking " + n(to_check) +
       " of " + n(person_count) + " records)");
  line("Date Produced: " + system_date(ctx_));
  line("");
  for (const std::string& l : checking_for_lines(p)) line(l);
  line("");
}

void ErrorReport::summary(const Counts& c) {
  line("");
  line("Found " + n(c.total) + " possible errors for " + n(c.persons) +
       " name records, including:");
  for (const OptionInfo& o : kOptions) {
    const int count = c.per_option[size_t(o.number)];
    if (count > 0) line(right_aligned(count, 9) + "  " + std::string(o.summary));
  }
}

void ErrorReport::form_advance() {
  if (!writing()) return;
  // Without a pause mark `find` gives npos, and the whole sequence is sent.
  const std::string& sequence = ctx_.block.printer_setup[4];
  (void)out_.write_bytes(sequence.substr(0, sequence.find('\xFE')));
  (void)write_abandoned();
}

}  // namespace tav::tavcheck
