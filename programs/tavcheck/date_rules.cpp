/*
 * Decides whether a stored year and month-day number can be a date, and writes such a pair as
 * report text in one of three orders. The two are independent, so an invalid date can still be
 * written out for its error message.
 */
#include "programs/tavcheck/date_rules.h"

namespace tav::tavcheck {

bool leap_year(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

bool valid_date(int year, int mmdd, int current_year) {
  if (year == 0 && mmdd == 0) return true;
  const int month = mmdd / 100;
  const int day = mmdd % 100;
  if (year < 9999 && year > current_year) return false;
  if (month > 12 || day > 31) return false;
  // Day 31 is already the upper limit, so the long months are done; month 0 falls to the default
  // and shares the 30-day limit.
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return true;
    default:
      break;
  }
  if (day > 30) return false;
  // Year 0 counts as a leap year here, so 29 February without a year passes; in 1900 it fails.
  if (month == 2) return day <= (leap_year(year) ? 29 : 28);
  return true;
}

namespace {

// `v` as printf's "%0*d" writes it: at least `width` characters, zeros after any sign.
char* put_zero_padded(char* out, int v, int width) {
  int limit = 1;  // 10 to the width
  for (int k = 0; k < width; ++k) limit *= 10;
  if (v >= 0 && v < limit) {  // nearly every date: exactly `width` digits
    for (int k = width - 1; k >= 0; --k, v /= 10) out[k] = static_cast<char>('0' + v % 10);
    return out + width;
  }
  char digits[12];
  int n = 0;
  // Negating as unsigned keeps the lowest int from overflowing.
  unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
  do {
    digits[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (v < 0) {
    *out++ = '-';
    --width;
  }
  // The sign has used up one place: -44 at width 4 becomes "-044". A number longer than the width
  // is written whole.
  for (; n < width; --width) *out++ = '0';
  while (n > 0) *out++ = digits[--n];
  return out;
}

}  // namespace

std::string report_date(int year, int mmdd, int code) {
  DateText room;
  // The view points into the local `room`, so the text is copied before that goes away.
  return std::string(report_date(year, mmdd, code, room));
}

std::string_view report_date(int year, int mmdd, int code, DateText& room) {
  const int month = mmdd / 100;
  const int day = mmdd % 100;
  // 2: DD.MM.YYYY, 3: YYYY.MM.DD, otherwise MM-DD-YYYY.
  const char sep = code == 2 || code == 3 ? '.' : '-';
  const int first = code == 2 ? day : code == 3 ? year : month;
  const int second = code == 2 ? month : code == 3 ? month : day;
  const int third = code == 2 ? year : code == 3 ? day : year;
  // Three numbers of at most 11 characters and two separators make 35, which fits DateText.
  char* const text = room.data();
  char* end = put_zero_padded(text, first, code == 3 ? 4 : 2);
  *end++ = sep;
  end = put_zero_padded(end, second, 2);
  *end++ = sep;
  end = put_zero_padded(end, third, code == 3 ? 2 : 4);
  return std::string_view(text, size_t(end - text));
}

}  // namespace tav::tavcheck
