#include "common/report/line_image.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tav {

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
