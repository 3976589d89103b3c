/*
 * Keeps the text grid as one row-by-row array and changes it by cell, run or span. Text goes in
 * through the cursor: locate clamps it, write fills cells from there and moves it on. Changes to
 * cells or cursor position raise the generation count, which tells a backend when its picture is
 * out of date.
 */
#include "common/platform/screen.h"

#include <algorithm>

namespace tav {

namespace {
bool inside(int row, int col) {
  return row >= 1 && row <= Screen::kRows && col >= 1 && col <= Screen::kCols;
}
size_t index_of(int row, int col) {
  return static_cast<size_t>(row - 1) * Screen::kCols + static_cast<size_t>(col - 1);
}
}  // namespace

Cell Screen::cell(int row, int col) const {
  return inside(row, col) ? cells_[index_of(row, col)] : Cell{};
}

void Screen::put(int row, int col, Cell c) {
  if (!inside(row, col)) return;
  Cell& target = cells_[index_of(row, col)];
  if (target != c) {
    target = c;
    ++generation_;
  }
}

void Screen::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols + 1);
  ++generation_;
}

// The cursor is always on the grid (locate clamps it), so the run of cells is one stretch
// of a row.
void Screen::write(std::string_view bytes) {
  // At column 81 n is 0 and no cell is touched; at column 78 a five-byte text keeps its first
  // three bytes and leaves the cursor at 81.
  const size_t n = std::min(bytes.size(), static_cast<size_t>(kCols + 1 - col_));
  Cell* cells = cells_.data() + index_of(row_, col_);
  uint64_t changed = 0;  // counted without a branch, so the loop runs on whole vectors
  for (size_t i = 0; i < n; ++i) {
    const Cell c{static_cast<uint8_t>(bytes[i]), attr_};
    changed += cells[i] != c;
    cells[i] = c;
  }
  generation_ += changed;
  col_ += static_cast<int>(n);
  ++generation_;
}

void Screen::write_at(int row, int col, std::string_view bytes) {
  locate(row, col);
  write(bytes);
}

void Screen::clear() {
  for (Cell& c : cells_) c = Cell{' ', attr_};
  row_ = 1;
  col_ = 1;
  ++generation_;
}

void Screen::clear_span(int row, int from, int to) {
  if (row < 1 || row > kRows) return;
  const Cell blank{' ', attr_};
  Cell* cells = cells_.data() + index_of(row, 1);
  uint64_t changed = 0;
  // Clamping both ends keeps the index inside the row; when from is past to, the loop does not
  // run.
  for (int col = std::max(from, 1); col <= std::min(to, kCols); ++col) {
    changed += cells[col - 1] != blank;
    cells[col - 1] = blank;
  }
  generation_ += changed;
}

std::string Screen::row_text(int row) const {
  return text(row, 1, kCols);
}

std::string Screen::text(int row, int col, int len) const {
  std::string out;
  out.reserve(len > 0 ? static_cast<size_t>(len) : 0);
  // cell() gives a blank outside the grid, so text(1, 79, 4) is two cells and two spaces.
  for (int i = 0; i < len; ++i) out.push_back(static_cast<char>(cell(row, col + i).ch));
  return out;
}

}  // namespace tav
