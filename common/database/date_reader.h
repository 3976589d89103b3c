// Reading a date typed by the user into the stored form (year, month x 100 + day). One field
// takes any of: the menu's date format (MM-DD-YYYY, DD.MM.YYYY or YYYY.MM.DD by the date
// format code, with "-", "." or "/" between the parts), "3 Feb 1850", "Feb 1850", "1850",
// any of these after "abt" (uncertain), and "deceased" (a death or end known without a
// date: the year 9999). Month names take their first three letters in any case. A date that
// cannot be a real one (the 30th of February, month 13, a year beyond 9998) is refused; the
// year may be left out when the month is given ("3 Feb").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tav::db {

struct TypedDate {
  int year = 0;            // 0 unknown; 9999 for "deceased"
  int mmdd = 0;            // month x 100 + day; either part 0 when not given
  bool uncertain = false;  // typed with "abt"
  friend bool operator==(const TypedDate&, const TypedDate&) = default;
};

// The date typed in `text` (blanks around it ignored; an empty text is the unknown date);
// nothing when it cannot be read. `format_code` is the menu's date format code (1-3).
std::optional<TypedDate> read_typed_date(std::string_view text, int format_code);

// The stored date as the user types it: "3 Feb 1850", "Feb 1850", "1850", "deceased" for
// the year 9999, "" for the unknown date. read_typed_date reads it back unchanged.
std::string typed_date_text(int year, int mmdd);

// The number of days of `month` (1-12) in `year`.
int days_in_month(int year, int month);

}  // namespace tav::db
