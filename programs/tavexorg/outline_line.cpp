/*
 * Builds one outline line from records already read, without touching files or the screen.
 * outline_line decides first whether the husband's surname is substituted, since that changes both
 * the person's name and the spouse part, and then appends indent, name, dates and spouse in that
 * order. Names go through outline_name, which limits their length and drops padding, and dates
 * through outline_date, which leaves out unknown parts.
 */
#include "programs/tavexorg/outline_line.h"

#include <cstdlib>

#include "common/database/display.h"
#include "common/platform/concat.h"

namespace tav::tavexorg {

namespace {

constexpr size_t kNameLimit = 50;

std::string trimmed(std::string_view s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::string capitals(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// Right-aligned in `width` columns (longer numbers keep their last digits).
std::string right_aligned(int n, size_t width) {
  // In 4 columns 850 becomes " 850"; 12345 would become "2345".
  std::string s = std::to_string(n);
  if (s.size() > width) s = s.substr(s.size() - width);
  return std::string(width - s.size(), ' ') + s;
}

}  // namespace

std::string outline_date(int year, int mmdd) {
  if (year == 0 && mmdd == 0) return {};
  std::string text;  // position p is text.size() + 1
  // `mmdd` is month times 100 plus day: 112 splits into month 1 and day 12.
  const int day = mmdd % 100;
  const int month = mmdd / 100;
  if (day != 0) text = right_aligned(day, 2);
  if (month >= 0 && month <= 12) text += concat(" ", db::month_name(month));
  if (year >= 1 && year <= 9998) text += concat(" ", right_aligned(year, 4));
  return text;
}

std::string outline_name(const db::PersonRecord& person, int format,
                         const std::optional<std::string>& surname) {
  const std::string last = surname ? *surname : trimmed(person.SURNAME());
  std::string name = format == 1 ? capitals(last) + "," + std::string(person.GIVEN())
                                 : trimmed(person.GIVEN()) + " " + last;
  // The length limit comes first, then the cut at a pair of blanks. In format 1 that cut also
  // removes the padding of GIVEN, which is not trimmed above.
  if (name.size() > kNameLimit) name.resize(kNameLimit);
  if (const size_t pair = name.find("  "); pair != std::string::npos) name.resize(pair);
  return name;
}

std::string outline_line(const db::PersonRecord& person, int depth, const SpouseFacts& spouse,
                         const OutlineOptions& o) {
  // Applies to anyone not marked 'M' whose spouse's record was read; without that record there is
  // no surname to take.
  const bool substituted =
      o.substitute && o.name_format == 2 && person.SEX() != 'M' && spouse.spouse.has_value();
  std::string line(static_cast<size_t>(depth), ' ');
  if (substituted) {
    line += outline_name(person, o.name_format, trimmed(spouse.spouse->SURNAME()) + "*");
  } else {
    line += outline_name(person, o.name_format);
  }
  if (o.dates) {
    // The comma is written even when the birth date is empty, so a lone death date reads ",-" and
    // the date.
    line += concat(",", outline_date(person.BYEAR(), person.BMMDD()));
    if (person.DYEAR() != 0 || person.DMMDD() != 0) {
      line += concat("-", outline_date(person.DYEAR(), person.DMMDD()));
    }
  }
  if (o.spouse) {
    line += ",";
    if (spouse.married) {
      line += "m.";
      if (!spouse.spouse) {
        line += "(unknown)";
      } else if (substituted) {
        // The surname already stands in the person's own name, as in "Mary Smith*", so only the
        // given name follows "m.".
        std::string given = trimmed(spouse.spouse->GIVEN());
        if (const size_t pair = given.find("  "); pair != std::string::npos) given.resize(pair);
        line += given;
      } else {
        line += outline_name(*spouse.spouse, 2);
      }
    }
  }
  return line + " ";
}

}  // namespace tav::tavexorg
