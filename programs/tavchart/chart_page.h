// One four-generation chart as a page image (`ChartPage`): 64 lines of 160 columns, counted
// from column 1, blank at first. The chart's form (lines and labels) is drawn once per print;
// each chart then clears the data fields and fills the slots. Writes outside the page clip.
//
// `ChartSlots`: 33 (column, line) places. Slots 1-15 hold the persons in lineage order from
// the chart's root; the parents of slot s are slots 2s and 2s + 1, so their bracket stands at
// column(2s). Slots 16-31 take the numbers of the continuation charts, slot 33 the spouse of
// person 1.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "programs/tavchart/chart_text.h"

namespace tav::tavchart {

inline constexpr int kPageLines = 64;
inline constexpr int kPageColumns = 160;
inline constexpr int kSpouseSlot = 33;

struct SlotPlace {
  int column = 0;
  int line = 0;
};
// Index 0 unused.
extern const std::array<SlotPlace, 34> kChartSlots;

class ChartPage {
 public:
  ChartPage() { clear(); }
  void clear();
  // Writes `text` from column `col` of line `line`; whatever falls outside the page is cut.
  void put(int line, int col, std::string_view text);
  void put(int line, int col, char c) { put(line, col, std::string_view(&c, 1)); }
  // Columns `first` ... `first` + `count` - 1 of `line` (blanks beyond the page).
  std::string columns(int line, int first, int count) const;

 private:
  std::array<std::string, kPageLines> lines_;
};

// The lines of every chart: each person slot's horizontal line and the bracket to its parents.
void draw_chart_lines(ChartPage& page, const ChartLines& lines);

// The labels of slots 1-15 and 33: slot numbers (unless lineage numbers are shown), "Born:",
// "Where:", "Married:" for slot 1 and fathers, "Died:", and "Spouse of #1".
void draw_chart_labels(ChartPage& page, bool slot_numbers);

// The headings of the blank chart form.
void draw_blank_headings(ChartPage& page);

// Where a slot's data go: the data column d and the name field.
struct SlotFields {
  int name_line = 0;
  int name_column = 0;
  int name_width = 0;
  int data_column = 0;
  bool married = false;  // slot 1 and fathers show a marriage
  int died_line = 0;     // the line of "Died:"
};
SlotFields slot_fields(int slot, bool lineage_shown);

}  // namespace tav::tavchart
