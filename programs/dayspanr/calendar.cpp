/*
 * Turns text into checked dates, computes spans and moved dates, and formats the answers.
 * parse_date picks one of two readers, and both end in checked, which decides whether year, month
 * and day make a date in range. The arithmetic goes through sys_days for day counts and through
 * add_months for calendar months, as months have no fixed length. The functions keep no state
 * between calls. long_text needs a valid date, because it uses the month as an array index.
 */
#include "programs/dayspanr/calendar.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

namespace tav::dayspanr {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Position plus one is the month number. The first three letters differ for all twelve, so they
// suffice for reading, and long_text prints them.
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// Sunday stands first because weekday::c_encoding gives 0 for Sunday.
constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool all_digits(std::string_view s) {
  // An empty group counts as no number, which refuses texts such as 1850--03.
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Expects digits only; the callers pass at most four, so the sum cannot overflow.
int number_of(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

// Neighbouring separators yield empty parts: parse_named drops them, parse_numeric refuses them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// The month of a name or its first three letters ("feb", "February"), 0 for none.
int month_of_name(std::string_view name) {
  if (name.size() < 3) return 0;
  for (size_t m = 0; m < kMonthNames.size(); ++m) {
    const std::string_view full = kMonthNames[m];
    // Only three letters or the whole name can match, so Sept is no month.
    if (name.size() != 3 && name.size() != full.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(name[i])) ==
             std::tolower(static_cast<unsigned char>(full[i]));
    if (same) return static_cast<int>(m) + 1;
  }
  return 0;
}

// A short year is taken as written: 3 Feb 50 lies in the year 50, not in 1850.
std::optional<year_month_day> checked(int y, int m, int d) {
  if (y < kFirstYear || y > kLastYear) return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                            day{static_cast<unsigned>(d)}};
  // ok() refuses days that the month lacks, such as 30 Feb, or 29 Feb outside a leap year.
  if (m < 1 || m > 12 || d < 1 || d > 31 || !date.ok()) return std::nullopt;
  return date;
}

// "3 Feb 1850": day, month name, year, separated by blanks.
std::optional<year_month_day> parse_named(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::string_view w : split(text, ' '))
    if (!w.empty()) words.push_back(w);
  if (words.size() != 3 || !all_digits(words[0]) || words[0].size() > 2 || !all_digits(words[2]) ||
      words[2].size() > 4)
    return std::nullopt;
  const int m = month_of_name(words[1]);
  if (m == 0) return std::nullopt;
  return checked(number_of(words[2]), m, number_of(words[0]));
}

// Three groups of digits between '-' or '.': year first when the first group is longer than
// two digits (ISO 1850-02-03, the menu's 1850.02.03), else the year last (02-03-1850 month
// first, 03.02.1850 day first).
std::optional<year_month_day> parse_numeric(std::string_view text) {
  // One separator serves the whole text, so the mixed 1850-02.03 falls into two groups and is
  // refused.
  const char separator = text.find('-') != std::string_view::npos ? '-' : '.';
  const std::vector<std::string_view> g = split(text, separator);
  if (g.size() != 3) return std::nullopt;
  for (std::string_view part : g)
    if (!all_digits(part) || part.size() > 4) return std::nullopt;
  // A year put first needs more than two digits: 0050-02-03 is read as the year 50, while 50-02-03
  // is taken as month 50 and refused.
  const bool year_first = g[0].size() > 2;
  const std::string_view y = year_first ? g[0] : g[2];
  std::string_view m = year_first ? g[1] : (separator == '-' ? g[0] : g[1]);
  std::string_view d = year_first ? g[2] : (separator == '-' ? g[1] : g[0]);
  if (m.size() > 2 || d.size() > 2) return std::nullopt;
  return checked(number_of(y), number_of(m), number_of(d));
}

// `from` moved on by `months`, its day cut to the last day of a shorter month.
year_month_day add_months(year_month_day from, int months) {
  year_month_day moved = from + std::chrono::months{months};
  // 31 Jan plus one month gives 31 Feb, which is not ok() and becomes 28 or 29 Feb.
  if (!moved.ok()) moved = moved.year() / moved.month() / std::chrono::last;
  return moved;
}

std::string plural(int n, std::string_view unit) {
  return std::to_string(n) + " " + std::string(unit) + (n == 1 ? "" : "s");
}

}  // namespace

std::optional<year_month_day> parse_date(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (std::isalpha(static_cast<unsigned char>(c))) return parse_named(text);
  return parse_numeric(text);
}

Span span_between(year_month_day from, year_month_day to) {
  Span span;
  span.days = (sys_days{to} - sys_days{from}).count();
  // The dates are swapped only after `days` is taken, so the sign survives there while the parts
  // count forward.
  if (span.days < 0) std::swap(from, to);
  int months = (static_cast<int>(to.year()) - static_cast<int>(from.year())) * 12 +
               (static_cast<int>(static_cast<unsigned>(to.month())) -
                static_cast<int>(static_cast<unsigned>(from.month())));
  // The month difference ignores the days and can be one too high. From 2021-01-31 to 2021-03-01
  // it is 2, but two months lead to 31 Mar, so 1 remains; one month leads to 28 Feb and leaves 1
  // day.
  if (sys_days{add_months(from, months)} > sys_days{to}) --months;
  span.years = months / 12;
  span.months = months % 12;
  // Moving the original date by the whole count keeps a day cut in a short month from carrying
  // over into later ones.
  span.rest_days = static_cast<int>((sys_days{to} - sys_days{add_months(from, months)}).count());
  return span;
}

std::optional<year_month_day> add_days(year_month_day from, long days) {
  // Beyond about 3.65 million days every start date leaves the range; the bound also keeps
  // the sum far from overflowing.
  constexpr long kWidest = 3'700'000;
  if (days > kWidest || days < -kWidest) return std::nullopt;
  const year_month_day to{sys_days{from} + std::chrono::days{days}};
  // The bound above is coarse and this check decides: 9999-12-31 plus 1 day gives the year 10000
  // and so nothing.
  const int y = static_cast<int>(to.year());
  if (y < kFirstYear || y > kLastYear) return std::nullopt;
  return to;
}

std::string iso_text(year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string long_text(year_month_day date) {
  const std::chrono::weekday wd{sys_days{date}};
  const std::string_view month_name = kMonthNames[static_cast<unsigned>(date.month()) - 1];
  return std::string(kWeekdayNames[wd.c_encoding()]) + ", " +
         std::to_string(static_cast<unsigned>(date.day())) + " " +
         std::string(month_name.substr(0, 3)) + " " + std::to_string(static_cast<int>(date.year()));
}

std::string parts_text(const Span& span) {
  return plural(span.years, "year") + ", " + plural(span.months, "month") + ", " +
         plural(span.rest_days, "day");
}

// The singular also holds for -1, so a second date one day earlier gives "-1 day (0 years, 0
// months, 1 day)".
std::string span_text(const Span& span) {
  return (span.days == 1 || span.days == -1 ? std::to_string(span.days) + " day"
                                            : std::to_string(span.days) + " days") +
         " (" + parts_text(span) + ")";
}

}  // namespace tav::dayspanr
