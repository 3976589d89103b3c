// Dates of GEDCOM 7.0 in both directions. The reading takes the whole 7.0 grammar
// (calendars, BET ... AND, AFT, BEF, FROM ... TO, ABT, CAL, EST, BCE) to the database's year
// and month/day the way the PAF 2.1 rules read the older forms: every qualifier word marks
// the date uncertain and a range or period keeps its first date; a dual year ("1750/51")
// keeps its first year. The database has no calendar: Gregorian and Julian dates are kept as
// written, while a French republican, Hebrew, extension-calendar or BCE date has no year the
// database can hold and is taken as no date, marked lost (the import counts it unprocessed).
#pragma once

#include <string>
#include <string_view>

#include "programs/tavgedcm/import_text.h"

namespace tav::tavgedcm {

struct DateV7 {
  ParsedDate date;
  bool lost = false;     // the value holds more than the database can keep
  bool matches = false;  // the value follows the 7.0 grammar (the empty value does)
};

DateV7 parse_date_v7(std::string_view value);

// Whether `value` is a DateValue of the 7.0 grammar (the structure checker's test).
bool is_date_value_v7(std::string_view value);

// A 7.0 date of the database's year and month/day: "3 FEB 1850", "FEB 1850", "1850"; empty
// without a year (0 or 9999). A day the month cannot have is left out, as a month above 12.
std::string date_v7(int year, int mmdd);

}  // namespace tav::tavgedcm
