/*
 * Turns the clock's date and time into fixed-width text and reads typed text back by position.
 * Both directions reduce the format code the same way, so a date shown under a code can be read
 * back under it. Reading cuts the text into parts, converts each to a number and fills its copy of
 * the base only when all of them are numbers.
 */
#include "programs/tavmenu/date_text.h"

#include <cstdio>

namespace tav::tavmenu {

namespace {

int normal_code(int code) { return code == 2 || code == 3 ? code : 1; }

// The remainder keeps a non-negative value within two digits: 7 gives 07 and 123 gives 23.
std::string two(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

std::string four(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04d", v % 10000);
  return buf;
}

// A number written with optional blanks around it; nothing for an empty or foreign part.
std::optional<int> number(std::string_view part, bool blank_is_zero = false) {
  size_t first = part.find_first_not_of(' ');
  if (first == std::string_view::npos) return blank_is_zero ? std::optional<int>(0) : std::nullopt;
  size_t last = part.find_last_not_of(' ');
  int value = 0;
  // Only outer blanks were cut off, so " 7" is 7 but "1 2" is refused at its inner blank.
  for (size_t i = first; i <= last; ++i) {
    if (part[i] < '0' || part[i] > '9') return std::nullopt;
    value = value * 10 + (part[i] - '0');
  }
  return value;
}

std::string_view piece(std::string_view text, size_t from, size_t length) {
  // substr throws for a start beyond the end, so a short text gives an empty part instead.
  if (from >= text.size()) return {};
  return text.substr(from, length);
}

}  // namespace

std::string format_date_text(const DateTime& t, int code) {
  switch (normal_code(code)) {
    case 2:
      return two(t.day) + "." + two(t.month) + "." + four(t.year);
    case 3:
      return four(t.year) + "." + two(t.month) + "." + two(t.day);
    default:
      return two(t.month) + "-" + two(t.day) + "-" + four(t.year);
  }
}

std::string format_time_text(const DateTime& t) {
  return two(t.hour) + ":" + two(t.minute) + ":" + two(t.second);
}

std::optional<DateTime> parse_date_text(std::string_view text, int code, DateTime base) {
  std::string_view month, day, year;
  switch (normal_code(code)) {
    case 2:
      day = piece(text, 0, 2), month = piece(text, 3, 2), year = piece(text, 6, 4);
      break;
    case 3:
      year = piece(text, 0, 4), month = piece(text, 5, 2), day = piece(text, 8, 2);
      break;
    default:
      month = piece(text, 0, 2), day = piece(text, 3, 2), year = piece(text, 6, 4);
      break;
  }
  const auto m = number(month), d = number(day), y = number(year);
  if (!m || !d || !y) return std::nullopt;
  base.month = *m;
  base.day = *d;
  base.year = *y >= 100 ? *y : (*y >= 80 ? 1900 + *y : 2000 + *y);
  return base;
}

std::optional<DateTime> parse_time_text(std::string_view text, DateTime base) {
  // The hour must be present: "09" gives 09:00:00, but "9:30" is refused because the colon falls
  // within the hour's two places.
  const auto h = number(piece(text, 0, 2));
  const auto m = number(piece(text, 3, 2), true);
  const auto s = number(piece(text, 6, 2), true);
  if (!h || !m || !s) return std::nullopt;
  base.hour = *h;
  base.minute = *m;
  base.second = *s;
  return base;
}

}  // namespace tav::tavmenu
