#include "programs/tavgedcm/import_text.h"

#include <array>
#include <cctype>

namespace tav::tavgedcm {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<std::string_view, 10> kQualifierWords = {"ABT", "BEF",  "AFT", "EST", "CAL",
                                                              "BET", "FROM", "TO",  "INT", "CIRCA"};

bool digit(char c) {
  return c >= '0' && c <= '9';
}
bool ascii_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// A letter as the C library has it; the ASCII letters, digits and blanks of nearly every
// date are told without asking it (it answers the same for them in every locale).
bool letter(char c) {
  if (ascii_letter(c)) return true;
  if (digit(c) || c == ' ') return false;
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
// The capital of a character as the C library has it (asked only for the lower case and the
// bytes above 127: the others are their own capitals in every locale).
char capital(char c) {
  if ((c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return c;
}

size_t skip_spaces(std::string_view s, size_t i) {
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

// A run of digits at i as a number (capped so that it cannot overflow); -1 when none.
long read_number(std::string_view s, size_t* i) {
  if (*i >= s.size() || !digit(s[*i])) return -1;
  long n = 0;
  for (; *i < s.size() && digit(s[*i]); ++*i) {
    if (n < 100000) n = n * 10 + (s[*i] - '0');
  }
  return n;
}

// A word of the date in capitals, as far as the rules look at it: its first letters and its
// length (the words compared are no longer than its head).
class Word {
 public:
  Word(std::string_view s, size_t from, size_t to) : size_(to - from) {
    for (size_t k = 0; k < head_.size() && from + k < to; ++k) {
      head_[k] = capital(s[from + k]);
    }
  }
  bool is(std::string_view w) const { return size_ == w.size() && begins(w); }
  bool begins(std::string_view w) const {
    if (size_ < w.size()) return false;
    for (size_t k = 0; k < w.size(); ++k) {
      if (head_[k] != w[k]) return false;
    }
    return true;
  }
  // The month a word begins with (its first three letters), 0 for none.
  int month() const {
    if (size_ < 3) return 0;
    for (size_t m = 0; m < kMonths.size(); ++m) {
      const std::string_view name = kMonths[m];
      if (head_[0] == name[0] && head_[1] == name[1] && head_[2] == name[2]) {
        return static_cast<int>(m) + 1;
      }
    }
    return 0;
  }

 private:
  std::array<char, 8> head_{};
  size_t size_;
};

bool is_qualifier_word(const Word& w) {
  if (w.begins("AB")) return true;
  for (std::string_view q : kQualifierWords) {
    if (w.is(q)) return true;
  }
  return false;
}

char char_at(std::string_view s, size_t i) {
  return i < s.size() ? s[i] : ' ';
}

// The usual dates, "11 SEP 1735", "APR 1772" and "1803" (a day of one or two digits, a month
// name of three capitals, a year of four digits above 0), read as the rules below read them:
// false for any other value.
bool read_usual_date(std::string_view v, ParsedDate* d) {
  const auto digits = [v](size_t from, size_t n) {
    int value = 0;
    for (size_t k = from; k < from + n; ++k) {
      if (!digit(v[k])) return -1;
      value = value * 10 + (v[k] - '0');
    }
    return value;
  };
  if (v.size() < 4) return false;
  const int year = digits(v.size() - 4, 4);
  if (year <= 0) return false;
  int day = 0, month = 0;
  if (v.size() > 4) {
    // The month name and its blanks before the year, and before them the day or nothing.
    const size_t m = v.size() - 8;
    if (v.size() < 8 || v[m + 3] != ' ' || (m != 0 && v[m - 1] != ' ')) return false;
    for (size_t k = 0; k < kMonths.size() && month == 0; ++k) {
      if (v.substr(m, 3) == kMonths[k]) month = static_cast<int>(k) + 1;
    }
    if (month == 0 || m > 3 || m == 1) return false;
    if (m > 0) day = digits(0, m - 1);
    if (day < 0) return false;
  }
  d->year = year;
  d->has_year = true;
  d->mmdd = month * 100 + day;
  d->qualifier = ' ';
  return true;
}

ParsedDate parse_paf21(std::string_view v) {
  ParsedDate d;
  if (read_usual_date(v, &d)) return d;
  size_t i = skip_spaces(v, 0);
  bool word_qualifier = false;
  // A calendar escape ("@#DGREGORIAN@") and qualifier words come before the date itself.
  for (int words = 0; words < 4 && i < v.size(); ++words) {
    if (v[i] == '@') {
      const size_t close = v.find('@', i + 1);
      i = skip_spaces(v, close == std::string_view::npos ? v.size() : close + 1);
      continue;
    }
    size_t end = i;
    while (end < v.size() && letter(v[end])) ++end;
    if (end == i || !is_qualifier_word(Word(v, i, end))) break;
    d.qualifier = 'A';
    word_qualifier = true;
    i = skip_spaces(v, end);
  }
  const long first = read_number(v, &i);
  if (first >= 0 && !word_qualifier) d.qualifier = char_at(v, i);
  i = skip_spaces(v, i);
  int month = 0;
  bool month_read = false;
  bool range_end = false;
  if (i < v.size() && letter(v[i])) {
    size_t end = i;
    while (end < v.size() && letter(v[end])) ++end;
    const Word word(v, i, end);
    // "AND" and "TO" start the second date of a range, which is not kept.
    range_end = word.is("AND") || word.is("TO");
    month = word.month();
    // A word that is no month name is no month (a qualifier letter after a lone year).
    month_read = month != 0;
    i = skip_spaces(v, end);
  }
  long year = range_end ? -1 : read_number(v, &i);
  if (year >= 0 && !word_qualifier) d.qualifier = char_at(v, i);
  long day = first;
  if (!month_read && year < 0) {
    year = first;
    day = 0;
  }
  if (day < 0 || day > 99) day = 0;
  if (year > 0 && year <= 9999) {
    d.year = static_cast<int>(year);
    d.has_year = true;
  }
  d.mmdd = month * 100 + static_cast<int>(day);
  return d;
}

int leading_number(std::string_view s) {
  size_t i = skip_spaces(s, 0);
  const long n = read_number(s, &i);
  return n < 0 || n > 9999 ? 0 : static_cast<int>(n);
}

ParsedDate parse_paf20(std::string_view v) {
  ParsedDate d;
  if (!v.empty() && v[0] == 'D') v = v.size() > 6 ? v.substr(6) : std::string_view();
  const std::string_view eight = v.substr(0, std::min<size_t>(8, v.size()));
  const int year = leading_number(eight.substr(0, std::min<size_t>(4, eight.size())));
  const int month = eight.size() > 4 ? leading_number(eight.substr(4, 2)) : 0;
  const int day = eight.size() > 6 ? leading_number(eight.substr(6, 2)) : 0;
  d.year = year;
  d.has_year = !v.empty();
  d.mmdd = (month <= 99 ? month : 0) * 100 + day;
  d.qualifier = v.size() > 8 ? v[8] : ' ';
  return d;
}

}  // namespace

ParsedDate parse_date(std::string_view value, Dialect dialect) {
  return dialect == Dialect::kPaf20 ? parse_paf20(value) : parse_paf21(value);
}

ParsedName parse_name(std::string_view v) {
  ParsedName n;
  if (const size_t slash = v.find('/'); slash != std::string_view::npos) {
    n.given = v.substr(0, slash);
    const size_t second = v.find('/', slash + 1);
    n.surname = v.substr(
        slash + 1, second == std::string_view::npos ? std::string_view::npos : second - slash - 1);
  } else if (const size_t comma = v.find(','); comma != std::string_view::npos) {
    n.surname = v.substr(0, comma);
    n.given = comma + 2 <= v.size() ? v.substr(comma + 2) : std::string_view();
  } else {
    n.given = v;
  }
  n.surname = n.surname.substr(0, 20);
  n.given = n.given.substr(0, 30);
  return n;
}

}  // namespace tav::tavgedcm
