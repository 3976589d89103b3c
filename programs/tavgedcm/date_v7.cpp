/*
 * Reads and writes GEDCOM 7.0 dates by splitting a value into words and checking them against the
 * grammar from both ends inwards. read takes the leading qualifier and hands each date to
 * one_date, which tells apart a date that is well formed and one the database can also hold.
 * parse_date_v7 turns that result into year and month/day, falling back to the older rules when
 * the grammar does not match, while is_date_value_v7 uses only the verdict. Matching is
 * case-sensitive throughout, so "Feb" is no month.
 */
#include "programs/tavgedcm/date_v7.h"

#include <array>
#include <string>
#include <vector>

#include "common/platform/concat.h"

namespace tav::tavgedcm {
namespace {

constexpr std::array<std::string_view, 12> kGregorianMonths = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// February has 29 days in every year, as leap years are not worked out: "29 FEB 1851" is accepted.
constexpr std::array<int, 12> kMonthDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<std::string_view, 13> kFrenchMonths = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV",
                                                            "VENT", "GERM", "FLOR", "PRAI", "MESS",
                                                            "THER", "FRUC", "COMP"};
constexpr std::array<std::string_view, 13> kHebrewMonths = {
    "TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS", "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};

enum class Calendar { kGregorian, kJulian, kFrench, kHebrew, kExtension };

bool is_digits(std::string_view s) {
  // The empty string is refused, so "1750/" fails as a dual year and number_of gets at least one
  // digit.
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// An extension tag: "_" and one or more letters, digits or "_".
bool is_ext_tag(std::string_view s) {
  if (s.size() < 2 || s[0] != '_') return false;
  for (char c : s.substr(1)) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

int number_of(std::string_view s) {
  long n = 0;
  for (char c : s) {
    // Digits stop counting once n reaches 100000, so the result stays at or below 999999 and
    // cannot overflow, however long the word. That is enough for the range tests on years and
    // days.
    if (n < 100000) n = n * 10 + (c - '0');
  }
  return static_cast<int>(n);
}

template <size_t N>
int index_in(const std::array<std::string_view, N>& names, std::string_view s) {
  for (size_t k = 0; k < N; ++k) {
    // The result counts from 1, which leaves 0 to mean that the name is unknown.
    if (names[k] == s) return static_cast<int>(k) + 1;
  }
  return 0;
}

std::vector<std::string_view> words(std::string_view v) {
  std::vector<std::string_view> w;
  size_t i = 0;
  // The longest valid value has 12 words: two qualifier words and two dates of up to five words
  // each. Stopping at 16 therefore cannot make an overlong value pass. The words are views into v,
  // which must outlive them.
  while (i < v.size() && w.size() < 16) {
    while (i < v.size() && v[i] == ' ') ++i;
    const size_t from = i;
    while (i < v.size() && v[i] != ' ') ++i;
    if (i > from) w.push_back(v.substr(from, i - from));
  }
  return w;
}

// One `date` production of the grammar in words [from, to).
struct OneDate {
  bool ok = false;
  bool held = false;  // the database can hold it (Gregorian or Julian, not BCE)
  int year = 0, month = 0, day = 0;
};

// Takes the calendar word off the front and the epoch off the back, which leaves one to three
// words: year, month and year, or day, month and year. An early return leaves ok false, though
// year or month may already be filled in.
OneDate one_date(const std::vector<std::string_view>& w, size_t from, size_t to) {
  OneDate d;
  Calendar cal = Calendar::kGregorian;
  if (from < to) {
    const std::string_view c = w[from];
    if (c == "GREGORIAN") {
      ++from;
    } else if (c == "JULIAN") {
      cal = Calendar::kJulian;
      ++from;
    } else if (c == "FRENCH_R") {
      cal = Calendar::kFrench;
      ++from;
    } else if (c == "HEBREW") {
      cal = Calendar::kHebrew;
      ++from;
    } else if (is_ext_tag(c)) {
      cal = Calendar::kExtension;
      ++from;
    }
  }
  bool epoch = false;
  // The last word is an epoch only if another word stands before it and it is neither a number nor
  // a dual year. "44 BCE" has one; "1750/51" is kept whole by its slash.
  if (to > from + 1 && !is_digits(w[to - 1]) && w[to - 1].find('/') == std::string_view::npos) {
    epoch = true;
    const bool bce = w[to - 1] == "BCE";
    if (!bce && !is_ext_tag(w[to - 1])) return d;
    if (bce && cal != Calendar::kGregorian && cal != Calendar::kJulian) return d;
    --to;
  }
  if (to <= from || to - from > 3) return d;
  // The year, with a dual year ("1750/51") read as its first year.
  std::string_view year = w[to - 1];
  if (const size_t slash = year.find('/'); slash != std::string_view::npos) {
    if (!is_digits(year.substr(slash + 1)) || cal != Calendar::kGregorian) return d;
    year = year.substr(0, slash);
  }
  if (!is_digits(year)) return d;
  d.year = number_of(year);
  bool ext_month = false;
  if (to - from >= 2) {
    const std::string_view m = w[to - 2];
    // Any calendar may name an extension month; an extension calendar names no other.
    ext_month = is_ext_tag(m);
    switch (ext_month ? Calendar::kExtension : cal) {
      case Calendar::kGregorian:
      case Calendar::kJulian:
        d.month = index_in(kGregorianMonths, m);
        break;
      case Calendar::kFrench:
        d.month = index_in(kFrenchMonths, m);
        break;
      case Calendar::kHebrew:
        d.month = index_in(kHebrewMonths, m);
        break;
      case Calendar::kExtension:
        // Its months are its own; a calendar declared in SCHMA as a standard one may use
        // that one's months.
        d.month = ext_month || is_ext_tag(concat("_", m)) ? 1 : 0;
        break;
    }
    if (d.month == 0) return d;
  }
  if (to - from == 3) {
    if (!is_digits(w[from])) return d;
    d.day = number_of(w[from]);
    // The table lookup needs a month from 1 to 12, which the test for month 0 above and the
    // exclusion of extension months ensure. "30 FEB 1850" fails against 29, while other calendars
    // and extension months take days 1 to 36.
    const int max = (cal == Calendar::kGregorian || cal == Calendar::kJulian) && !ext_month
                        ? kMonthDays[d.month - 1]
                        : 36;
    if (d.day < 1 || d.day > max) return d;
  }
  d.ok = true;
  // Years 0 and 9999 are left out because date_v7 treats both as no year. Such a date still
  // follows the grammar, so ok stays true.
  d.held = (cal == Calendar::kGregorian || cal == Calendar::kJulian) && !epoch && !ext_month &&
           d.year > 0 && d.year < 9999;
  return d;
}

size_t find_word(const std::vector<std::string_view>& w, size_t from, std::string_view s) {
  for (size_t k = from; k < w.size(); ++k) {
    if (w[k] == s) return k;
  }
  return w.size();
}

struct Reading {
  bool ok = false;
  bool qualified = false;
  OneDate first;
};

Reading read(std::string_view value) {
  Reading r;
  const std::vector<std::string_view> w = words(value);
  if (w.empty()) {
    r.ok = true;
    return r;
  }
  const std::string_view head = w[0];
  // The second date is checked but not kept. In "BET 1850 AND 1860" k is 2, so the dates are words
  // 1 and 3. If the second word is missing, k is w.size() and the first date takes all the rest,
  // which is enough for FROM but not for BET.
  auto both = [&](std::string_view second_word, bool second_needed) {
    const size_t k = find_word(w, 1, second_word);
    r.first = one_date(w, 1, k);
    r.qualified = true;
    if (k == w.size()) {
      r.ok = r.first.ok && !second_needed;
    } else {
      r.ok = r.first.ok && one_date(w, k + 1, w.size()).ok;
    }
  };
  if (head == "BET") {
    both("AND", true);
  } else if (head == "FROM") {
    both("TO", false);
  } else if (head == "TO" || head == "AFT" || head == "BEF" || head == "ABT" || head == "CAL" ||
             head == "EST") {
    r.first = one_date(w, 1, w.size());
    r.qualified = true;
    r.ok = r.first.ok;
  } else {
    r.first = one_date(w, 0, w.size());
    r.ok = r.first.ok;
  }
  return r;
}

}  // namespace

DateV7 parse_date_v7(std::string_view value) {
  DateV7 out;
  const Reading r = read(value);
  out.matches = r.ok;
  if (!r.ok) {
    // Not a 7.0 date: what the older rules read from it, and the line counted.
    out.date = parse_date(value, Dialect::kPaf21);
    out.lost = true;
    return out;
  }
  // An empty value matches and has no date, but nothing is lost, so it must leave before the held
  // test.
  if (words(value).empty()) return out;
  if (!r.first.held) {
    out.lost = true;
    return out;
  }
  out.date.year = r.first.year;
  out.date.has_year = true;
  // "3 FEB 1850" gives 203, "FEB 1850" gives 200 and a year alone gives 0.
  out.date.mmdd = r.first.month * 100 + r.first.day;
  if (r.qualified) out.date.qualifier = 'A';
  return out;
}

bool is_date_value_v7(std::string_view value) {
  return read(value).ok;
}

std::string date_v7(int year, int mmdd) {
  if (year <= 0 || year >= 9999) return std::string();
  const int month = mmdd / 100;
  const int day = mmdd % 100;
  std::string s;
  if (month >= 1 && month <= 12) {
    // The day depends on a valid month: 230 drops the day and gives "FEB 1850", while 1303 drops
    // both and gives the year alone.
    if (day >= 1 && day <= kMonthDays[month - 1]) s += std::to_string(day) + " ";
    s += std::string(kGregorianMonths[month - 1]) + " ";
  }
  return s + std::to_string(year);
}

}  // namespace tav::tavgedcm
