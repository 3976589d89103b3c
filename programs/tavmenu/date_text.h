// The menu's date and time texts. The system form of a date is MM-DD-YYYY; the menu shows
// and accepts it in the date format of option-table entry 0: 1 MM-DD-YYYY, 2 DD.MM.YYYY,
// 3 YYYY.MM.DD (any other code behaves as 1). The parsers only read numbers; whether the
// date is a real one is decided by the clock that is set with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/frame/state_block.h"
#include "common/platform/host.h"

namespace tav::tavmenu {

inline constexpr int kDateTextWidth = 10;
inline constexpr int kTimeTextWidth = 8;

// "12-20-2026" shown in format `code`: "12-20-2026", "20.12.2026" or "2026.12.20".
std::string format_date_text(const DateTime& t, int code);
// "HH:MM:SS".
std::string format_time_text(const DateTime& t);

// The date typed in format `code` as year, month and day (other members untouched in `base`);
// nothing when a part is not a number. Separators are not checked: the positions count.
// A two-digit year is read as DOS did: 80-99 are 1980-1999, 0-79 are 2000-2079.
std::optional<DateTime> parse_date_text(std::string_view text, int code, DateTime base);
// The time "HH:MM:SS" typed (minutes and seconds may be left blank); nothing when a part is
// not a number.
std::optional<DateTime> parse_time_text(std::string_view text, DateTime base);

}  // namespace tav::tavmenu
