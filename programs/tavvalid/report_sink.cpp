/*
 * Cuts a finished report line into pieces of the destination's width and writes them in order,
 * giving up at the first piece that is refused.
 */
#include "programs/tavvalid/report_sink.h"

#include <algorithm>
#include <string_view>

#include "common/platform/screen.h"

namespace tav::tavvalid {

void PrintSink::line(const std::string& text) {
  size_t width = text.size();
  if (out_.to_screen())
    width = Screen::kCols;
  else if (out_.destination() == Destination::kPrinter)
    width = size_t(std::max(1, out_.fwidth()));
  std::string_view rest = text;
  // Runs once even for empty text, so a blank line is written.
  do {
    std::string_view part = rest.substr(0, std::max<size_t>(width, 1));
    rest.remove_prefix(part.size());
    if (!out_.write_line(part)) return;
  } while (!rest.empty());
}

}  // namespace tav::tavvalid
