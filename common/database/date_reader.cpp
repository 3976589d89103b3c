/*
 * Turns a typed date into a year and a month x 100 + day, and turns such a pair back into text.
 * The text is first cut into lower-case words; their number and the place of a month name among
 * them decide which part is which, and the format code matters just for three plain numbers. Dated
 * readings all pass one range check before they are returned. Unreadable input gives an empty
 * optional, while a blank text is a valid, unknown date.
 */
#include "common/database/date_reader.h"

#include <cctype>
#include <vector>

#include "common/database/display.h"
#include "common/database/person_record.h"

namespace tav::db {

namespace {

constexpr int kLastYear = kUnknownDateYear - 1;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The words of `text`: runs of letters or of digits; blanks, commas and the separators of
// the menu's formats only separate them. Anything else makes the text unreadable.
std::optional<std::vector<std::string>> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  auto kind = [](char c) {
    // The cast matters: isdigit and isalpha are undefined for the negative values a plain char can
    // hold.
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isdigit(u) ? 1 : std::isalpha(u) ? 2 : 0;
  };
  for (char c : text) {
    const int k = kind(c);
    if (k == 0 && c != ' ' && c != ',' && c != '-' && c != '.' && c != '/') return std::nullopt;
    // A word also ends where digits meet letters, so "3Feb1850" gives "3", "feb" and "1850"
    // without separators.
    if (!word.empty() && k != kind(word.back())) {
      words.push_back(lower(word));
      word.clear();
    }
    if (k != 0) word += c;
  }
  if (!word.empty()) words.push_back(lower(word));
  return words;
}

// Testing the first character is enough, as words_of never mixes letters and digits in a word.
bool all_digits(const std::string& w) {
  return !w.empty() && std::isdigit(static_cast<unsigned char>(w[0]));
}

std::optional<int> number_of(const std::string& w) {
  // The four-digit limit keeps std::stoi from overflowing; a longer number is refused, not cut.
  if (!all_digits(w) || w.size() > 4) return std::nullopt;
  return std::stoi(w);
}

int month_of(const std::string& w) {
  if (w.size() < 3) return 0;
  // Letters after the third are not compared, so "Sept" and "September" both give 9.
  for (int m = 1; m <= 12; ++m)
    if (lower(month_name(m)) == w.substr(0, 3)) return m;
  return 0;
}

std::optional<TypedDate> checked(int year, int month, int day, bool uncertain) {
  // A year may be left out ("3 Feb"), as long as the month is given.
  if (year < 0 || year > kLastYear || month < 0 || month > 12 || day < 0) return std::nullopt;
  if (year == 0 && month == 0) return std::nullopt;
  // A year left out arrives as 0, which days_in_month counts as a leap year: "29 Feb" is accepted,
  // "29 Feb 1850" is not.
  if (day > 0 && (month == 0 || day > days_in_month(year, month))) return std::nullopt;
  return TypedDate{year, month * 100 + day, uncertain};
}

// Three numbers in the order of the menu's date format.
std::optional<TypedDate> numeric_date(const std::vector<std::string>& w, int code, bool abt) {
  std::optional<int> a = number_of(w[0]), b = number_of(w[1]), c = number_of(w[2]);
  if (!a || !b || !c) return std::nullopt;
  // "02-03-1850" becomes 203 (3 February) under code 1, but 302 (2 March) under code 2.
  switch (code) {
    case 2:
      return checked(*c, *b, *a, abt);
    case 3:
      return checked(*a, *b, *c, abt);
    default:
      return checked(*c, *a, *b, abt);
  }
}

}  // namespace

int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<TypedDate> read_typed_date(std::string_view text, int format_code) {
  std::optional<std::vector<std::string>> found = words_of(text);
  if (!found) return std::nullopt;
  std::vector<std::string> w = std::move(*found);
  if (w.empty()) return TypedDate{};
  // Tested before the month lookup, which would take "deceased" for December by its first three
  // letters.
  if (w.size() == 1 && w[0] == "deceased") return TypedDate{kUnknownDateYear, 0, false};
  bool abt = false;
  if (w[0] == "abt" || w[0] == "about") {
    abt = true;
    w.erase(w.begin());
  }
  switch (w.size()) {
    case 1:  // 1850, or Feb
      if (auto y = number_of(w[0])) return checked(*y, 0, 0, abt);
      // An unknown word gives month 0, which checked refuses together with year 0.
      return checked(0, month_of(w[0]), 0, abt);
    case 2:  // Feb 1850, or 3 Feb
      if (auto d = number_of(w[0]); d && *d > 0 && month_of(w[1]) > 0)
        return checked(0, month_of(w[1]), *d, abt);
      if (auto y = number_of(w[1]); y && month_of(w[0]) > 0)
        return checked(*y, month_of(w[0]), 0, abt);
      return std::nullopt;
    case 3:  // 3 Feb 1850, or the menu's format
      if (const int m = month_of(w[1]); m > 0) {
        std::optional<int> d = number_of(w[0]), y = number_of(w[2]);
        if (d && y && *d > 0) return checked(*y, m, *d, abt);
        return std::nullopt;
      }
      return numeric_date(w, format_code, abt);
    default:
      return std::nullopt;
  }
}

std::string typed_date_text(int year, int mmdd) {
  if (year == kUnknownDateYear) return "deceased";
  if (year == 0 && mmdd == 0) return "";
  const int month = mmdd / 100, day = mmdd % 100;
  std::string out;
  if (day > 0 && month >= 1 && month <= 12) out += std::to_string(day) + " ";
  if (month >= 1 && month <= 12) out += std::string(month_name(month)) + " ";
  // Without a year the blank after the month is left over and cut off: "3 Feb " becomes "3 Feb".
  if (year == 0) return out.empty() ? out : out.substr(0, out.size() - 1);
  return out + std::to_string(year);
}

}  // namespace tav::db
