// The value readers of the import: dates in both dialects and names. A date qualifier word
// (ABT, BEF, AFT, EST, CAL, BET ... AND, FROM ... TO, INT) marks the date uncertain and is
// passed over, so "BEF 23 JUL 1930" gives 1930; a range keeps its first date.
#pragma once

#include <string>
#include <string_view>

#include "programs/tavgedcm/export_format.h"

namespace tav::tavgedcm {

struct ParsedDate {
  int year = 0;           // 0 when the value holds none
  bool has_year = false;  // PAF 2.0: any value; PAF 2.1: a year above 0
  int mmdd = 0;
  char qualifier = ' ';  // "A", "B", "F": uncertain
  bool uncertain() const { return qualifier == 'A' || qualifier == 'B' || qualifier == 'F'; }
};

ParsedDate parse_date(std::string_view value, Dialect dialect);

struct ParsedName {
  std::string_view surname;  // at most 20 characters
  std::string_view given;    // at most 30
};

// The pieces are views into `value`.
ParsedName parse_name(std::string_view value);

}  // namespace tav::tavgedcm
