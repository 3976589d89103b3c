/*
 * Turns a surname into its four-character sound code in one pass, using a digit table indexed by
 * letter.
 */
#include "common/database/soundex.h"

namespace tav::db {

namespace {

// The digit of each letter A to Z; 0 for the letters that are skipped.
constexpr std::string_view kSoundexDigits = "01230120022455012623010202";

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char upper(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

}  // namespace

std::string soundex(std::string_view surname) {
  size_t i = 0;
  while (i < surname.size() && !is_letter(surname[i])) ++i;
  std::string code;
  if (i < surname.size()) {
    const char first = upper(surname[i]);
    code += first;
    // The first letter's digit counts as already seen, so the f of "Pfister" adds nothing.
    char last = kSoundexDigits[size_t(first - 'A')];
    for (++i; i < surname.size() && is_letter(surname[i]) && code.size() < 4; ++i) {
      const char digit = kSoundexDigits[size_t(upper(surname[i]) - 'A')];
      // A skipped letter leaves last as it is, so equal digits merge across vowels too: "Cook"
      // gives C000.
      if (digit == '0' || digit == last) continue;
      code += digit;
      last = digit;
    }
  }
  code.resize(4, '0');
  return code;
}

}  // namespace tav::db
