#include "common/database/display.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/database/address_record.h"
#include "common/platform/concat.h"

namespace tav::db {

namespace {

constexpr std::array<std::string_view, 13> kMonths = {
    "???", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// 0-99 as two characters: blank-padded (0 is two blanks) and zero-padded.
constexpr auto kNumbers2 = [] {
  std::array<std::array<char, 2>, 100> t{};
  for (int n = 0; n < 100; ++n)
    t[n] = {n < 10 ? ' ' : static_cast<char>('0' + n / 10),
            n == 0 ? ' ' : static_cast<char>('0' + n % 10)};
  return t;
}();
constexpr auto kDigits2 = [] {
  std::array<std::array<char, 2>, 100> t{};
  for (int n = 0; n < 100; ++n)
    t[n] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  return t;
}();

// Writes `text` into `line` from 1-based position `pos`, clipped at the end of the line.
void put_at(std::span<char> line, int pos, std::string_view text) {
  const size_t at = static_cast<size_t>(pos - 1);
  if (at >= line.size()) return;
  std::memmove(line.data() + at, text.data(), std::min(text.size(), line.size() - at));
}

// 1-based position of the first of two blanks in a row at or after `pos`; one past the end
// when there is none.
int double_blank(std::span<const char> line, int pos) {
  const std::string_view text(line.data(), line.size());
  const size_t at = text.find("  ", static_cast<size_t>(pos - 1));
  return at == std::string_view::npos ? static_cast<int>(line.size()) + 1
                                      : static_cast<int>(at) + 1;
}

void capitals(std::span<char> line, int from, int to) {
  for (int i = from; i <= to && i <= static_cast<int>(line.size()); ++i) {
    char& c = line[i - 1];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

// Writes the decimal digits of `n` (0 or more) so that they end just before `end`; returns
// where they start.
char* digits_before(char* end, unsigned n) {
  do {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  return end;
}

// The last `width` digits of |n|, zero-padded.
std::string digits(int n, int width) {
  std::string s = std::to_string(std::abs(n));
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return s.substr(s.size() - width);
}

}  // namespace

std::string_view month_name(int month) {
  return month >= 0 && month <= 12 ? kMonths[month] : std::string_view();
}

std::string format_date(int year, int mmdd, char fill) {
  std::string out(kDateWidth, ' ');
  format_date(std::span<char, kDateWidth>(out.data(), kDateWidth), year, mmdd, fill);
  return out;
}

std::string_view format_date(std::span<char, kDateWidth> out, int year, int mmdd, char fill) {
  const std::string_view text(out.data(), out.size());
  if (year == 0 && mmdd == 0) {
    std::fill(out.begin(), out.end(), fill);
    return text;
  }
  // Reports format several dates per line: the field is put together from small tables
  // instead of digit loops. Columns 1-2 the day, 4-6 the month, 8-11 the year.
  const int month = mmdd / 100;
  const int day = mmdd % 100;
  const bool year_shown = year > 0 && year < kUnknownDateYear;
  char* const d = out.data();
  std::memcpy(d, kNumbers2[day > 0 ? day : 0].data(), 2);  // the day is below 100
  d[2] = ' ';
  // "???" marks an unknown month only where no year is shown (a death year 9999): a year
  // alone reads as seven blanks and the year.
  const bool month_shown = (month >= 1 && month <= 12) || (month == 0 && !year_shown);
  std::memcpy(d + 3, month_shown ? kMonths[month].data() : "   ", 3);
  d[6] = ' ';
  if (!year_shown) {
    std::memcpy(d + 7, "    ", 4);
  } else if (year < 100) {
    std::memcpy(d + 7, "  ", 2);
    std::memcpy(d + 9, kNumbers2[year].data(), 2);
  } else {
    std::memcpy(d + 7, kNumbers2[year / 100].data(), 2);
    std::memcpy(d + 9, kDigits2[year % 100].data(), 2);
  }
  return text;
}

char date_marker(int flags, DateKind kind) {
  const int shift = kind == DateKind::kBirth ? 4 : 6;
  const int uncertain = (flags >> shift) & 1;
  const int confirmed = (flags >> (shift + 1)) & 1;
  return static_cast<char>(32 + 31 * uncertain + confirmed);
}

char link_marker(int link_code) {
  return static_cast<char>(42 * (link_code & 1) + 63 * ((link_code >> 1) & 1));
}

char link_flag_char(int link_code) {
  return static_cast<char>(32 + 10 * (link_code & 1) + 31 * ((link_code >> 1) & 1));
}

std::string format_name(const PersonRecord& person, int format, int link_code, bool show_id,
                        int id) {
  std::string out;
  format_name(&out, person, format, link_code, show_id, id);
  return out;
}

void format_name(std::string* into, const PersonRecord& person, int format, int link_code,
                 bool show_id, int id) {
  into->resize(kNameWidth);
  format_name(std::span<char, kNameWidth>(into->data(), kNameWidth), person, format, link_code,
              show_id, id);
}

std::string_view format_name(std::span<char, kNameWidth> out, const PersonRecord& person,
                             int format, int link_code, bool show_id, int id) {
  std::fill(out.begin(), out.end(), ' ');
  int p = 1;
  link_code &= 3;  // a two-bit code: other bits would put a control character in the name
  if (link_code != 0) {
    out[0] = link_marker(link_code);
    p = 2;
  }
  if (format == kFirstLast || format == kFirstLastCaps) {
    put_at(out, p, person.GIVEN());
    const int e = double_blank(out, p);
    p = e == 1 ? 1 : e + 1;
    put_at(out, p, person.SURNAME());
    if (format == kFirstLastCaps) capitals(out, p, double_blank(out, p) - 1);
  } else {
    put_at(out, p, person.SURNAME());
    const int e = double_blank(out, p);
    if (e == 1) {
      put_at(out, 1, person.GIVEN());
    } else {
      if (format == kLastCapsFirst) capitals(out, p, e - 1);
      put_at(out, e, ",");
      put_at(out, e + 2, person.GIVEN());
    }
  }
  if (show_id) {
    put_at(out, 43, "(ID=     )");
    // The ID right-aligned in columns 47-51, cut to its last five digits.
    char text[16];
    std::string_view n(text, size_t(std::to_chars(text, text + sizeof text, id).ptr - text));
    if (n.size() > 5) n = n.substr(n.size() - 5);
    put_at(out, 47 + int(5 - n.size()), n);
  }
  return {out.data(), out.size()};
}

std::string short_name(const PersonRecord& person) {
  std::string out(kNameWidth, ' ');
  put_at(out, 1, person.GIVEN());
  // Step over each word; the search stops at the first blank that directly follows the
  // position reached, which is where the surname goes.
  size_t pos = 0;
  for (;;) {
    const size_t blank = out.find(' ', pos);
    if (blank == std::string::npos || blank == pos) break;
    pos = blank + 1;
  }
  put_at(out, static_cast<int>(pos) + 1, person.SURNAME());
  return out;
}

std::string free_number(int n) {
  return concat(n < 0 ? "-" : " ", std::to_string(std::abs(n)), " ");
}

std::optional<int> years_between(int from_year, int from_mmdd, int to_year, int to_mmdd) {
  if (from_year <= 0 || to_year <= 0 || to_year >= kUnknownDateYear) return std::nullopt;
  return to_year - from_year - (to_mmdd < from_mmdd ? 1 : 0);
}

std::optional<int> age_at_death(const PersonRecord& person) {
  return years_between(person.BYEAR(), person.BMMDD(), person.DYEAR(), person.DMMDD());
}

std::string age_text(std::optional<int> age) {
  std::string out(kAgeWidth, ' ');
  age_text(std::span<char, kAgeWidth>(out.data(), kAgeWidth), age);
  return out;
}

std::string_view age_text(std::span<char, kAgeWidth> out, std::optional<int> age) {
  std::fill(out.begin(), out.end(), ' ');
  if (age && *age < 1000) {
    // The sign position and the digits, of which the last three characters are shown.
    char text[16];
    char* const end = text + sizeof text;
    char* first = digits_before(end, static_cast<unsigned>(std::abs(static_cast<long>(*age))));
    *--first = *age < 0 ? '-' : ' ';
    const size_t n = std::min<size_t>(static_cast<size_t>(end - first), kAgeWidth);
    std::memcpy(out.data() + kAgeWidth - n, end - n, n);
  }
  return {out.data(), out.size()};
}

namespace {

// The end of a marriage for the years married: its end date when the end year is known
// (1 ... 9998), else the earlier known death of the partners given; {0, 0} when none is.
std::pair<int, int> marriage_end(const MarriageRecord& marriage, const PersonRecord* husband,
                                 const PersonRecord* wife) {
  auto known = [](int year) { return year > 0 && year < kUnknownDateYear; };
  if (known(marriage.end_year())) return {marriage.end_year(), marriage.end_mmdd()};
  std::pair<int, int> end = {0, 0};
  for (const PersonRecord* p : {husband, wife}) {
    if (!p || !known(p->DYEAR())) continue;
    const std::pair<int, int> death = {p->DYEAR(), p->DMMDD()};
    if (end.first == 0 || death < end) end = death;
  }
  return end;
}

}  // namespace

std::optional<int> years_married(const MarriageRecord& marriage, const PersonRecord* husband,
                                 const PersonRecord* wife) {
  const auto [end_year, end_mmdd] = marriage_end(marriage, husband, wife);
  return years_between(marriage.marriage_year(), marriage.marriage_mmdd(), end_year, end_mmdd);
}

char years_married_mark(const MarriageRecord& marriage, const PersonRecord* husband,
                        const PersonRecord* wife) {
  return age_mark(marriage.marriage_mmdd(), marriage_end(marriage, husband, wife).second);
}

std::string filled(std::string_view field, char fill) {
  return is_blank(field) ? std::string(field.size(), fill) : std::string(field);
}

char age_mark(int from_mmdd, int to_mmdd) {
  return from_mmdd > 0 && to_mmdd > 0 ? ' ' : '?';
}

std::string format_phone(const AddressRecord& a) {
  const std::string phone = digits(a.phone_area(), 3) + "-" + digits(a.phone_exchange(), 3) + "-" +
                            digits(a.phone_number(), 4);
  return phone == "000-000-0000" ? "" : phone;
}

}  // namespace tav::db
