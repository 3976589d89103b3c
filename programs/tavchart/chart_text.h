// The small texts that the charts and the map share: the chart date (day, month and year in
// fixed places of 11 characters), the age at death with its mark, the chart number of a
// lineage number, and the six line-drawing characters of a destination.
#pragma once

#include <cstdint>
#include <string>

#include "common/database/person_record.h"
#include "common/frame/program.h"

namespace tav::tavchart {

// Lineage numbers of the charts and the map: generation g holds 2^g ... 2^(g+1) - 1; the
// program keeps generations 0 to kMaxGeneration, so every number fits in 64 bits.
using Lineage = uint64_t;
inline constexpr int kMaxGeneration = 53;

// floor(log2 n) for n >= 1.
int generation_of(Lineage n);

struct ChartDate {
  std::string text;  // 11 characters
  int used = 0;      // 0 (blank), 4 (year), 8 (month and year) or 11 (day too)
  // The last `used` characters, as the map shows them.
  std::string used_part() const { return text.substr(text.size() - used); }
};
ChartDate chart_date(int year, int mmdd);

// The age at death in three columns and its mark ("?" unless both month/days are known);
// empty when the birth year is not above 0 or the death year is not in 1 ... 9998.
std::string chart_age(const db::PersonRecord& person);

// "G-K" for lineage number n at chart generation G (a multiple of 4).
std::string chart_number(Lineage n);

// The digits of n.
std::string digits(Lineage n);

// Horizontal, right tee, vertical, top-left corner, bottom-left corner, cross.
struct ChartLines {
  char horizontal, tee, vertical, top_left, bottom_left, cross;
};
// The box characters of the display on the screen, the printer setup's chart symbols
// elsewhere (the built-in "-+!+++" for any the setup lacks).
ChartLines chart_lines(const Context& ctx, bool screen);

}  // namespace tav::tavchart
