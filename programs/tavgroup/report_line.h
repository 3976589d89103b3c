// One line of a family group report, composed in place before it goes into the print job's
// line image: the labels and fields are written at report columns into a line of blanks
// (dates, names and numbers formatted straight into it), and the whole line is copied into
// the image once. A report line has twenty fields and more; composing them here costs a few
// moves each instead of a clipped copy into the image per field.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "common/report/report_output.h"

namespace tav::tavgroup {

class ReportLine {
 public:
  static constexpr int kWidth = 125;  // report columns 1-125: the widest line is a rule

  ReportLine() { cells_.fill(' '); }

  // Writes the first `width` characters of `text` from report column `c`; a shorter text
  // writes only its own length (as the line image does). Whatever falls beyond the line is
  // dropped.
  void put(int c, int width, std::string_view text) {
    if (c < 1 || c > kWidth || width <= 0) return;
    const size_t at = static_cast<size_t>(c - 1);
    const size_t w = std::min(static_cast<size_t>(width), cells_.size() - at);
    // A field is mostly as wide as its text: then the copy has the field's fixed width,
    // which the compiler makes a few moves.
    if (text.size() >= w) {
      std::memcpy(cells_.data() + at, text.data(), w);
    } else if (!text.empty()) {  // an empty view may have no data to copy from
      std::memcpy(cells_.data() + at, text.data(), text.size());
    }
  }
  void put(int c, std::string_view text) { put(c, kWidth, text); }
  void put(int c, char ch) {
    if (c >= 1 && c <= kWidth) cells_[static_cast<size_t>(c - 1)] = ch;
  }

  // The `N` cells from report column `c`, to format a field into (the layout's columns keep
  // every field within the line; one that would run past it is moved back into it).
  template <size_t N>
  std::span<char, N> cells(int c) {
    static_assert(N <= kWidth);
    const size_t at = static_cast<size_t>(std::clamp(c, 1, kWidth + 1 - static_cast<int>(N)) - 1);
    return std::span<char, N>(cells_.data() + at, N);
  }
  // Up to `n` cells from report column `c`, cut at the end of the line.
  std::span<char> cells(int c, size_t n) {
    const size_t at = static_cast<size_t>(std::clamp(c, 1, kWidth) - 1);
    return std::span<char>(cells_).subspan(at, std::min(n, cells_.size() - at));
  }
  std::string_view text(int c, size_t n) const {
    const size_t at = static_cast<size_t>(std::clamp(c, 1, kWidth) - 1);
    return std::string_view(cells_.data(), cells_.size()).substr(at, n);
  }

  // Copies the line into the line image of `out`.
  void into(ReportOutput& out) const { out.put_text(1, kWidth, {cells_.data(), cells_.size()}); }

 private:
  std::array<char, kWidth> cells_;
};

}  // namespace tav::tavgroup
