#include "common/report/line_image.h"

#include <algorithm>

namespace tav {

void LineImage::put(int column, int width, std::string_view text) {
  int count = std::min<int>(width, static_cast<int>(text.size()));
  for (int i = 0; i < count; ++i) {
    int c = column + i;
    if (c >= 1 && c <= width_) cells_[c - 1] = text[i];
  }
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
  std::string digits = std::to_string(n);
  if (static_cast<int>(digits.size()) > width) return digits.substr(digits.size() - width);
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace tav
