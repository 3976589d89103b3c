// The validation report through the print job: each line written whole, folded where the
// destination would fold it (the screen at 80 columns, a printer at its form width; a
// report file keeps whole lines).
#pragma once

#include "common/report/report_output.h"
#include "programs/tavvalid/report_line.h"

namespace tav::tavvalid {

class PrintSink : public ReportSink {
 public:
  explicit PrintSink(ReportOutput& out) : out_(out) {}
  using ReportSink::line;
  void line(const std::string& text) override;

 private:
  ReportOutput& out_;
};

}  // namespace tav::tavvalid
