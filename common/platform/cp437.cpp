/*
 * Converts between code page 437 bytes, Unicode characters and UTF-8 text, using two fixed glyph
 * tables and no changing state. A byte becomes a character by direct table index; the way back
 * searches the same tables, so a new glyph needs changing in one place. Whole strings chain the
 * single steps: bytes go through cp437_to_unicode() and append_utf8(), while text goes through
 * next_utf8() and unicode_to_cp437() and is given up at the first character that fails.
 */
#include "common/platform/cp437.h"

#include <array>

namespace tav {
namespace {

// 0-31: the PC's glyphs for the control codes; 0 is shown blank.
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// 128-255: accented letters, box drawing, blocks, Greek and mathematical signs.
constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Other spellings of the same glyphs that a keyboard or an editor may produce.
constexpr struct {
  // Used on the way back only, after both tables have missed: 0x03B2 gives byte 0xE1, which itself
  // displays as 0x00DF.
  char32_t c;
  uint8_t byte;
} kAliases[] = {{0x03B2, 0xE1}, {0x03BC, 0xE6}, {0x2126, 0xEA}, {0x2211, 0xE4},
                {0x2205, 0xED}, {0x2208, 0xEE}, {0x220E, 0xFE}};

}  // namespace

char32_t cp437_to_unicode(uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte == 127) return 0x2302;
  if (byte < 128) return byte;
  return kHigh[byte - 128];
}

std::optional<uint8_t> unicode_to_cp437(char32_t c) {
  // Codes below 128 keep their value, control codes included, so a typed 10 stays 10 although the
  // glyph 0x25D9 also maps to byte 10.
  if (c < 128) return static_cast<uint8_t>(c);
  for (size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == c) return static_cast<uint8_t>(128 + i);
  }
  // Starts at 1 because kLow[0] is the space, which has already been returned as byte 32.
  for (size_t i = 1; i < kLow.size(); ++i) {
    if (kLow[i] == c) return static_cast<uint8_t>(i);
  }
  if (c == 0x2302) return 127;
  for (const auto& a : kAliases) {
    if (a.c == c) return a.byte;
  }
  return std::nullopt;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // Three bytes carry 4 + 6 + 6 bits: 0x2554 becomes E2 95 94.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  // Every glyph in the tables lies below 0x10000, so three bytes for each input byte are enough.
  out.reserve(bytes.size() * 3);
  for (char b : bytes) append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(b)));
  return out;
}

// At the end of the text this gives nothing and leaves *pos alone; the step of one byte is taken
// before the checks, so a caller's loop still advances after a bad sequence.
std::optional<char32_t> next_utf8(std::string_view text, size_t* pos) {
  size_t i = *pos;
  if (i >= text.size()) return std::nullopt;
  auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t lead = byte(i);
  *pos = i + 1;
  if (lead < 0x80) return lead;
  int extra = 0;
  // Continuation bytes (80-BF) and the leads C0, C1 and F5-FF match none of these ranges, leave
  // extra at 0 and are refused.
  if (lead >= 0xC2 && lead <= 0xDF) extra = 1;
  if (lead >= 0xE0 && lead <= 0xEF) extra = 2;
  if (lead >= 0xF0 && lead <= 0xF4) extra = 3;
  if (extra == 0 || i + extra >= text.size()) return std::nullopt;
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three following
  // bytes.
  char32_t c = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // E0 80 80 decodes to 0, below the 0x800 minimum for three bytes; F4 90 80 80 gives 0x110000,
  // past the upper limit.
  if (c < kMin[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  *pos = i + 1 + extra;
  return c;
}

std::optional<std::string> utf8_to_cp437(std::string_view text) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    std::optional<char32_t> c = next_utf8(text, &pos);
    // pos is inside the text here, so an empty result can only mean a malformed sequence, not the
    // end.
    if (!c) return std::nullopt;
    std::optional<uint8_t> b = unicode_to_cp437(*c);
    if (!b) return std::nullopt;
    out.push_back(static_cast<char>(*b));
  }
  return out;
}

}  // namespace tav
