/*
 * Packs the report options into a fixed 17-byte layout inside the block's option string 1 and
 * unpacks them again. Bytes 0-8 hold the letters, 9-10 the first page, 11-13 one REL letter per
 * kind and 14-16 one margin per kind. Reading falls back to defaults where the string is too
 * short, while writing first pads it to full length.
 */
#include "programs/tavrelat/report_options.h"

#include <cstdint>
#include <string>

namespace tav::tavrelat {

namespace {

constexpr size_t kLetters = 9;
constexpr size_t kFirstPage = 9;      // two bytes, low first
constexpr size_t kRelOfKind = 10;     // + kind (1-3)
constexpr size_t kMarginOfKind = 13;  // + kind (1-3)
constexpr size_t kLength = 17;

std::string& option_string(Context& ctx) {
  std::string& s = ctx.block.options[1];
  // Lets the writers index up to byte 16 without a bounds check; a longer string keeps its tail.
  if (s.size() < kLength) s.resize(kLength, ' ');
  return s;
}

char at(const std::string& s, size_t i, char fallback) {
  return i < s.size() ? s[i] : fallback;
}

}  // namespace

bool option_value_allowed(int pos, char c) {
  if (c == 'Y' || c == 'N') return true;
  if (pos == 2) return c == 'D';
  if (pos == 6) return c == 'A' || c == 'S';
  return false;
}

ReportOptions load_options(const Context& ctx, WorkKind kind) {
  const std::string& s = ctx.block.options[1];
  ReportOptions o;
  char* letters[kLetters] = {&o.ID,    &o.SEX,  &o.AGE,  &o.REL, &o.PLACE,
                             &o.MARRY, &o.COMM, &o.PAGE, &o.LINE};
  for (size_t i = 0; i < kLetters; ++i) {
    const char c = at(s, i, *letters[i]);
    // A stored letter outside the allowed set leaves the default: 'D' is taken at position 2, but
    // at position 0 it is dropped and ID stays 'N'.
    if (option_value_allowed(static_cast<int>(i), c)) *letters[i] = c;
  }
  // Replaces whatever position 3 gave, so each kind keeps its own REL; kind 2 reads byte 12.
  const char rel = at(s, kRelOfKind + static_cast<size_t>(kind), 'N');
  o.REL = rel == 'Y' ? 'Y' : 'N';
  if (s.size() >= kFirstPage + 2) {
    // The cast to int16_t restores the sign: bytes 2C 01 give 300, FF FF give -1.
    o.BLIN = static_cast<int16_t>(static_cast<uint8_t>(s[kFirstPage]) |
                                  (static_cast<uint8_t>(s[kFirstPage + 1]) << 8));
  }
  return o;
}

void store_options(Context& ctx, WorkKind kind, const ReportOptions& o) {
  std::string& s = option_string(ctx);
  const char letters[kLetters] = {o.ID,    o.SEX,  o.AGE,  o.REL, o.PLACE,
                                  o.MARRY, o.COMM, o.PAGE, o.LINE};
  for (size_t i = 0; i < kLetters; ++i) s[i] = letters[i];
  const auto blin = static_cast<uint16_t>(static_cast<int16_t>(o.BLIN));
  s[kFirstPage] = static_cast<char>(blin & 0xFF);
  s[kFirstPage + 1] = static_cast<char>(blin >> 8);
  s[kRelOfKind + static_cast<size_t>(kind)] = o.REL;
}

int load_margin(const Context& ctx, WorkKind kind) {
  const std::string& s = ctx.block.options[1];
  const size_t i = kMarginOfKind + static_cast<size_t>(kind);
  return i < s.size() ? static_cast<uint8_t>(s[i]) : 0;
}

void store_margin(Context& ctx, WorkKind kind, int margin) {
  option_string(ctx)[kMarginOfKind + static_cast<size_t>(kind)] =
      static_cast<char>(static_cast<uint8_t>(margin));
}

}  // namespace tav::tavrelat
