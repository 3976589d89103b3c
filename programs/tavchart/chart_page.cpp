/*
 * Holds the chart's geometry and draws its fixed parts into a ChartPage. One table of places
 * drives the work: the line drawing and the labels both take their positions from it, and
 * slot_fields() derives from it where a slot's name and dates stand. Drawing goes through put(),
 * which clips and overwrites, so the later call wins where two marks meet.
 */
#include "programs/tavchart/chart_page.h"

namespace tav::tavchart {

const std::array<SlotPlace, 34> kChartSlots = {{
    {0, 0},    {0, 29},   {4, 13},   {4, 45},   {44, 5},   {44, 21},  {44, 37},
    {44, 53},  {85, 1},   {85, 10},  {85, 17},  {85, 26},  {85, 33},  {85, 42},
    {85, 49},  {85, 58},  {126, 0},  {126, 2},  {126, 9},  {126, 11}, {126, 16},
    {126, 18}, {126, 25}, {126, 27}, {126, 32}, {126, 34}, {126, 41}, {126, 43},
    {126, 48}, {126, 50}, {126, 57}, {126, 59}, {0, 0},    {4, 56},
}};

void ChartPage::clear() {
  for (std::string& l : lines_) l.assign(kPageColumns, ' ');
}

void ChartPage::put(int line, int col, std::string_view text) {
  if (line < 0 || line >= kPageLines) return;
  for (size_t k = 0; k < text.size(); ++k) {
    const int c = col + static_cast<int>(k);
    // Columns count from 1 and string positions from 0, hence c - 1. Clipping is per character, so
    // text that starts left of column 1 keeps its visible part.
    if (c >= 1 && c <= kPageColumns) lines_[line][c - 1] = text[k];
  }
}

std::string ChartPage::columns(int line, int first, int count) const {
  std::string out;
  if (count <= 0) return out;
  out.reserve(count);
  for (int c = first; c < first + count; ++c) {
    const bool inside = line >= 0 && line < kPageLines && c >= 1 && c <= kPageColumns;
    out += inside ? lines_[line][c - 1] : ' ';
  }
  return out;
}

void draw_chart_lines(ChartPage& page, const ChartLines& ch) {
  for (int s = 1; s <= 15; ++s) {
    const SlotPlace p = kChartSlots[s];
    const int bracket = kChartSlots[2 * s].column;
    const int up = kChartSlots[2 * s].line;
    const int down = kChartSlots[2 * s + 1].line;
    // Slot 1's line crosses the bracket of its parents and runs on to the grandparents'.
    const int end = s == 1 ? kChartSlots[4].column - 1 : bracket;
    for (int c = p.column + 1; c <= end; ++c) page.put(p.line, c, ch.horizontal);
    page.put(p.line, bracket, s == 1 ? ch.cross : ch.tee);
    for (int l = up + 1; l < p.line; ++l) page.put(l, bracket, ch.vertical);
    page.put(up, bracket, ch.top_left);
    for (int l = p.line + 1; l < down; ++l) page.put(l, bracket, ch.vertical);
    page.put(down, bracket, ch.bottom_left);
  }
}

// Meant for slots 1 to 15 and 33, as the name width reads the place of slot 2 * slot. Slot 2 gets
// 44 - 4 - 4 = 36 columns.
SlotFields slot_fields(int slot, bool lineage_shown) {
  const SlotPlace p = kChartSlots[slot];
  SlotFields f;
  const int c = p.column;
  f.name_line = slot == kSpouseSlot ? p.line : p.line - 1;
  if (slot == 1) {
    f.name_column = c + 6;
    f.name_width = 40;
  } else if (slot == kSpouseSlot) {
    f.name_column = c + 2;
    f.name_width = 35;
  } else {
    f.name_column = lineage_shown ? c + 1 : c + 4;
    f.name_width = kChartSlots[2 * slot].column - c - 4;
  }
  f.data_column = slot == 1 ? c + 4 : c;
  f.married = slot == 1 || (slot < kSpouseSlot && slot % 2 == 0);
  // A marriage takes two more lines, so "Died:" moves from the third line below the slot to the
  // fifth; draw_chart_labels() must keep the same spacing.
  f.died_line = p.line + (f.married ? 5 : 3);
  return f;
}

void draw_chart_labels(ChartPage& page, bool slot_numbers) {
  for (int s = 1; s <= kSpouseSlot; ++s) {
    if (s > 15 && s != kSpouseSlot) continue;
    const SlotPlace p = kChartSlots[s];
    const SlotFields f = slot_fields(s, !slot_numbers);
    if (slot_numbers && s <= 15) {
      std::string n = std::to_string(s) + ".";
      // The blank makes " 9." as wide as "10.", so the periods line up.
      if (s < 10) n.insert(0, 1, ' ');
      page.put(p.line - 1, p.column + 1, n);
    }
    const int col = s == 1 ? p.column + 6 : p.column + 2;
    int line = p.line + 1;
    page.put(line++, col, "Born:");
    page.put(line++, col, "Where:");
    if (f.married) {
      page.put(line++, col, "Married:");
      page.put(line++, col, "Where:");
    }
    page.put(line++, col, "Died:");
    page.put(line, col, "Where:");
  }
  page.put(55, 3, "Spouse of #1      ");
}

void draw_blank_headings(ChartPage& page) {
  page.put(0, 1, "Ancestor Chart         for:");
  page.put(1, 1, "Continued from Chart:");
  page.put(3, 1, "Date Prepared:");
}

}  // namespace tav::tavchart
