#include "programs/tavcheck/date_rules.h"

#include <cstdio>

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
  if (month == 2) return day <= (leap_year(year) ? 29 : 28);
  return true;
}

std::string report_date(int year, int mmdd, int code) {
  const int month = mmdd / 100;
  const int day = mmdd % 100;
  char text[48];
  if (code == 2)
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
  else if (code == 3)
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", year, month, day);
  else
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
  return text;
}

}  // namespace tav::tavcheck
