// The small rules the checks share: whether a stored date can be a real one, the date as
// the error report writes it, and the Soundex code of a surname.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/database/soundex.h"

namespace tav::tavcheck {

// A stored date (year, month x 100 + day) is valid when both are 0; otherwise it is invalid
// when its year (below 9999) lies after `current_year`, or its month or day cannot be one
// (month above 12, day above 31 or beyond the month's end). Month 0 and day 0 pass.
bool valid_date(int year, int mmdd, int current_year);
bool leap_year(int year);

// The date in the form of date format code `code`: 1 "MM-DD-YYYY", 2 "DD.MM.YYYY",
// 3 "YYYY.MM.DD" (any other code is taken as 1).
std::string report_date(int year, int mmdd, int code);
// The same, written into `room`, which the text lives in.
using DateText = std::array<char, 48>;
std::string_view report_date(int year, int mmdd, int code, DateText& room);

using db::soundex;

}  // namespace tav::tavcheck
