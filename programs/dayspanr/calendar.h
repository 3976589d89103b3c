// The date arithmetic of the date calculator, on the proleptic Gregorian calendar of
// <chrono> (year_month_day, sys_days) for the years 1 to 9999. Dates are read in ISO form
// (1850-02-03), as "3 Feb 1850", and in the menu's three formats (02-03-1850, 03.02.1850,
// 1850.02.03); which form a text is in follows from its separators and where the
// four-digit year stands, so no format setting is needed.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tav::dayspanr {

inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

// The date a text names, or nothing for a text that is no date of the years 1 to 9999
// (30 Feb, month 13, a year 0, letters after the year, ...). Blanks around it are ignored.
std::optional<std::chrono::year_month_day> parse_date(std::string_view text);

// Completed years, months and days from one date to a later one, as an age is told:
// the months are counted while the earlier date moved on by them (its day cut to the end of
// a shorter month) is not past the later one, the days are what remains.
struct Span {
  long days = 0;  // negative when `to` is before `from`; the parts are then of the reverse span
  int years = 0;
  int months = 0;
  int rest_days = 0;
};
Span span_between(std::chrono::year_month_day from, std::chrono::year_month_day to);

// `from` moved by `days`; nothing when the result falls outside the years 1 to 9999.
std::optional<std::chrono::year_month_day> add_days(std::chrono::year_month_day from, long days);

// "1872-06-12".
std::string iso_text(std::chrono::year_month_day date);
// "Wednesday, 12 Jun 1872".
std::string long_text(std::chrono::year_month_day date);
// "22 years, 4 months, 9 days" (singular for 1).
std::string parts_text(const Span& span);
// "8165 days (22 years, 4 months, 9 days)", the command line's answer.
std::string span_text(const Span& span);

}  // namespace tav::dayspanr
