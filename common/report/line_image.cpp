/*
 * Reads single cells of the line image and sets numbers flush right in a fixed width; the string
 * form allocates, then fills through the span form.
 */
#include "common/report/line_image.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tav {

char LineImage::at(int column) const {
  return column >= 1 && column <= width_ ? cells_[column - 1] : ' ';
}

std::string right_aligned(int n, int width) {
  if (width <= 0) return {};
  std::string out(static_cast<size_t>(width), ' ');
  right_aligned(std::span<char>(out), n);
  return out;
}

std::string_view right_aligned(std::span<char> out, int n) {
  char text[16];
  const std::string_view digits(
      text, static_cast<size_t>(std::to_chars(text, text + sizeof text, n).ptr - text));
  // Cuts from the left: 12345 in 3 columns gives "345", while 42 in 5 gets three blanks before it.
  const size_t shown = std::min(digits.size(), out.size());
  std::fill(out.begin(), out.end() - static_cast<long>(shown), ' ');
  std::memcpy(out.data() + out.size() - shown, digits.data() + digits.size() - shown, shown);
  return {out.data(), out.size()};
}

}  // namespace tav
