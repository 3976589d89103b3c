// The display forms that every report shares: the 11-character date, the date marker, the
// four name formats, the short name, parent-link markers and the ages and years computed
// from stored dates. All results have fixed widths so that they drop into report columns.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/database/misc_record.h"
#include "common/database/person_record.h"

namespace tav::db {

inline constexpr int kDateWidth = 11;
inline constexpr int kNameWidth = 52;
inline constexpr int kAgeWidth = 3;

// "???" for month 0, then "Jan" ... "Dec".
std::string_view month_name(int month);

// The 11-character date of year `year` and month x 100 + day `mmdd`: " 3 Feb 1850",
// "       1850", "   ???     " (year 9999, nothing else). An unknown date (both 0) is 11
// `fill` characters; parts out of range (month 13, day 0, year 9999) stay blank, and month 0
// shows as "???" only when no year is shown.
std::string format_date(int year, int mmdd, char fill = ' ');
// The same written into `out` (no allocation: reports call it for every date); returns `out`
// as text.
std::string_view format_date(std::span<char, kDateWidth> out, int year, int mmdd, char fill = ' ');

enum class DateKind { kBirth, kDeath };
// ' ' neither, '?' uncertain, '!' confirmed (from FLAGS bits 4/5 or 6/7).
char date_marker(int flags, DateKind kind);

// The character that marks a parent-link code before a parent's name: 1 "*" (adoptive),
// 2 "?", 3 "i" (code 105); 0 for code 0 (plain link, no marker).
char link_marker(int link_code);
// The flag character of a link code in ID columns: ' ', '*', '?' or 'I' for both bits.
char link_flag_char(int link_code);

// Name formats of the report programs' "NAME Format:" choice.
enum NameFormat { kLastFirst = 1, kLastCapsFirst = 2, kFirstLast = 3, kFirstLastCaps = 4 };

// The 52-character name of `person` in format 1-4 (anything else is taken as 1), with the
// marker of `link_code` (its low two bits) at position 1 when it is not 0 and "(ID=   12)"
// at positions 43-52 when `show_id` is set.
std::string format_name(const PersonRecord& person, int format, int link_code, bool show_id,
                        int id);
// The same into `out` (its text replaced, its buffer reused).
void format_name(std::string* out, const PersonRecord& person, int format, int link_code,
                 bool show_id, int id);
// The same written into `out` (no allocation); returns `out` as text.
std::string_view format_name(std::span<char, kNameWidth> out, const PersonRecord& person,
                             int format, int link_code, bool show_id, int id);

// Given names, one blank, surname: 52 characters ("John Henry Smith").
std::string short_name(const PersonRecord& person);

// A number in the suite's free form: a sign position (blank or "-"), the digits and one
// trailing blank (" 12 ", "-3 ").
std::string free_number(int n);

// Whole years from one date to a later one: to_year - from_year, less 1 when the later
// month/day is below the earlier one. Nothing when from_year is not above 0 or to_year is
// not in 1 ... 9998.
std::optional<int> years_between(int from_year, int from_mmdd, int to_year, int to_mmdd);

// Age at death: from birth to death, nothing when the birth year is 0 or the death year is
// 0 or 9999.
std::optional<int> age_at_death(const PersonRecord& person);

// The three-character age column: the last three characters of the signed number,
// right-aligned; blanks when there is no age or it is 1000 or more.
std::string age_text(std::optional<int> age);
// The same written into `out` (no allocation); returns `out` as text.
std::string_view age_text(std::span<char, kAgeWidth> out, std::optional<int> age);

// Whole years married: from the marriage date to its end date when the end year is known
// (1 ... 9998), else to the earlier known death (1 ... 9998) of the partners given (either
// may be null); nothing when the marriage year is 0 or no end is known.
std::optional<int> years_married(const MarriageRecord& marriage, const PersonRecord* husband,
                                 const PersonRecord* wife);
// The mark after the years married: age_mark of the marriage month/day and the month/day of
// the end that years_married counts to ('?' when there is none).
char years_married_mark(const MarriageRecord& marriage, const PersonRecord* husband,
                        const PersonRecord* wife);

// A text field as shown in a report: the field itself, or as many `fill` characters when it
// is all blanks (an empty place).
std::string filled(std::string_view field, char fill);

// The mark after an age: ' ' when both month/days are known (above 0), else '?'.
char age_mark(int from_mmdd, int to_mmdd);

}  // namespace tav::db
