// The line image: the one line a report composes before the print job writes it. It is 165
// columns of code page 437 bytes, counted from 1, all blanks at the start of a report and
// after every emitted body line. Report code writes into it at report columns; the print
// job adds its column offset (the left margin) and cuts `foffset` columns when it writes.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace tav {

class LineImage {
 public:
  static constexpr int kWidth = 165;
  // The free-form family group report composes its running text in a 255-column image, the
  // relative report its lines (as wide as the form allows).
  static constexpr int kMaxWidth = 255;

  explicit LineImage(int width = kWidth) : width_(width < kMaxWidth ? width : kMaxWidth) {
    blank();
  }

  int width() const { return width_; }

  // Overwrites image columns from `column` with the first `width` bytes of `text`; a shorter
  // text overwrites only its own length. Whatever falls outside the image is dropped.
  // (Inline: reports call it for every field.)
  void put(int column, int width, std::string_view text) {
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
  void blank() { cells_.fill(' '); }

  // Image columns from..from+count-1, cut at the image width (never padded beyond it).
  std::string_view columns(int from, int count) const {
    if (count <= 0 || from > width_) return {};
    if (from < 1) {
      count -= 1 - from;
      from = 1;
    }
    count = std::min(count, width_ - from + 1);
    if (count <= 0) return {};
    return text().substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
  }
  std::string_view text() const { return {cells_.data(), static_cast<size_t>(width_)}; }
  char at(int column) const;

 private:
  int width_ = kWidth;
  std::array<char, kMaxWidth> cells_;
};

// The digits right-aligned in `width` columns, cut to the last `width` digits.
std::string right_aligned(int n, int width);
// The same written into all of `out` (its size is the width; no allocation); returns `out`
// as text.
std::string_view right_aligned(std::span<char> out, int n);

}  // namespace tav
