// The suite's clock: the host's local time (or the fixed TAVRENNA_NOW) plus an offset in
// seconds that set_clock() changes. The arithmetic is on civil dates, so a change of
// daylight saving time never shifts the suite's clock.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "common/platform/host.h"

namespace tav {
namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long days_from_civil(int y, int m, int d) {
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

long long to_seconds(const DateTime& t) {
  return days_from_civil(t.year, t.month, t.day) * 86400 + t.hour * 3600LL + t.minute * 60LL +
         t.second;
}

DateTime from_seconds(long long s) {
  long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  long long rest = s - days * 86400;
  long long z = days + 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  DateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

// The host's time before the suite's offset: TAVRENNA_NOW when it is set and valid.
DateTime base_now() {
  if (const char* fixed = std::getenv("TAVRENNA_NOW")) {
    DateTime t;
    char tail = 0;
    if (std::sscanf(fixed, "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &tail) == 6 &&
        valid_date_time(t)) {
      return t;
    }
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace

bool valid_date_time(const DateTime& t) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.year < kMinYear || t.year > kMaxYear || t.month < 1 || t.month > 12) return false;
  bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
  int days = t.month == 2 && !leap ? 28 : kDays[t.month - 1];
  return t.day >= 1 && t.day <= days && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

DateTime Host::now() const {
  return from_seconds(to_seconds(base_now()) + clock_offset_seconds_);
}

bool Host::set_clock(const DateTime& when) {
  if (!valid_date_time(when)) return false;
  clock_offset_seconds_ = to_seconds(when) - to_seconds(base_now());
  return true;
}

}  // namespace tav
