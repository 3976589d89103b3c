// Writing one chart page through the print job: on the screen its 64 lines twice (the left
// 79 columns, then the right 79 of the 130-column chart), on a printer or in a file one empty
// line and the 64 lines cut to the form, then the page end. A key pauses with "Waiting...".
#pragma once

#include <string>

#include "common/report/report_output.h"
#include "programs/tavchart/chart_page.h"

namespace tav::tavchart {

enum class PageWritten {
  kDone,
  kEscaped,    // Escape at a pause: the rest of this page was left out
  kAbandoned,  // a write error the user gave up on
};

// `status` is shown while the page is written and again after a pause; it must outlive the
// call. `margin` and `offset` are `fmargin` and `foffset`.
PageWritten write_chart_page(ReportOutput& out, const ChartPage& page, int margin, int offset,
                             const std::string& status);

}  // namespace tav::tavchart
