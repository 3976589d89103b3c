// The authoritative 80 x 25 text screen: per cell one code page 437 byte and one attribute
// byte (bits 0-3 foreground, 4-6 background, 7 blink), plus the cursor and the current
// attribute. Rows and columns count from 1 as the suite's screens do. Writes outside the grid
// are clipped; nothing here can fail on a bad coordinate. Backends read the grid to draw it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  // Cell at (row, col); a blank in attribute 7 outside the grid.
  Cell cell(int row, int col) const;
  void put(int row, int col, Cell c);

  // Current attribute, used by write() and clear().
  void set_attr(uint8_t attr) { attr_ = attr; }
  uint8_t attr() const { return attr_; }

  // Cursor position (1-based) and visibility.
  void locate(int row, int col);
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  void show_cursor(bool visible) { cursor_visible_ = visible; }
  bool cursor_visible() const { return cursor_visible_; }

  // Writes bytes at the cursor in the current attribute and moves the cursor past them;
  // the part beyond column 80 is clipped (the cursor stays at column 81 at most).
  void write(std::string_view bytes);
  void write_at(int row, int col, std::string_view bytes);
  // Blanks the whole screen in the current attribute; cursor to (1, 1).
  void clear();
  // Blanks columns from..to of a row in the current attribute.
  void clear_span(int row, int from, int to);

  // Text of a row (80 bytes) or of part of one.
  std::string row_text(int row) const;
  std::string text(int row, int col, int len) const;

  // Counts every change, so a backend can tell whether anything needs flushing.
  uint64_t generation() const { return generation_; }

 private:
  std::array<Cell, kRows * kCols> cells_{};
  uint8_t attr_ = 0x07;
  int row_ = 1;
  int col_ = 1;
  bool cursor_visible_ = false;
  uint64_t generation_ = 0;
};

}  // namespace tav
