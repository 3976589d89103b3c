#include "common/report/line_image.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tav {

void LineImage::put(int column, int width, std::string_view text) {
  // Clip [column, column + count) to [1, width_] and copy what is left in one move.
  long first = column;
  long last = static_cast<long>(column) + std::min<long>(width, static_cast<long>(text.size()));
  long skip = 0;
  if (first < 1) {
    skip = 1 - first;
    first = 1;
  }
  last = std::min<long>(last, static_cast<long>(width_) + 1);
  if (last <= first) return;
  std::memcpy(cells_.data() + first - 1, text.data() + skip, static_cast<size_t>(last - first));
}

std::string_view LineImage::columns(int from, int count) const {
  if (count <= 0 || from > width_) return {};
  if (from < 1) {
    count -= 1 - from;
    from = 1;
  }
  count = std::min(count, width_ - from + 1);
  if (count <= 0) return {};
  return text().substr(from - 1, count);
}

char LineImage::at(int column) const {
  return column >= 1 && column <= width_ ? cells_[column - 1] : ' ';
}

std::string right_aligned(int n, int width) {
  char text[16];
  std::string_view digits(
      text, static_cast<size_t>(std::to_chars(text, text + sizeof text, n).ptr - text));
  if (width <= 0) return {};
  const size_t w = static_cast<size_t>(width);
  if (digits.size() >= w) return std::string(digits.substr(digits.size() - w));
  std::string out(w - digits.size(), ' ');
  out.append(digits);
  return out;
}

}  // namespace tav
