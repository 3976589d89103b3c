// The Unicode side is iconv's (UTF-8, cp1252, Mac Roman) and the platform's code page 437
// table; ANSEL is decoded by the table in ansel.cpp. Characters code page 437 lacks
// go through the table of plain forms below, made from the Unicode decompositions.
#include "programs/tavgedcm/charset.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "common/platform/cp437.h"
#include "programs/tavgedcm/ansel.h"

namespace tav::tavgedcm {
namespace {

// Entries must stand in ascending order of code, because cp437_for finds them by binary search.
// The text is a string, so one character may become several, as a ligature would need.
struct Plain {
  uint32_t code;
  const char* text;
};

// Characters code page 437 lacks, and what they become.
constexpr Plain kPlainForms[] = {
#include "programs/tavgedcm/plain_forms.inc"
};

// Converts with iconv; false when the conversion cannot be opened.
bool iconv_convert(const char* to, const char* from, std::string_view in, std::string* out,
                   bool* clean) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out->clear();
  *clean = true;
  // iconv takes a non-const input pointer, so it works on a copy of the text.
  std::vector<char> src(in.begin(), in.end());
  char* inp = src.data();
  size_t inleft = src.size();
  std::array<char, 4096> buf;
  while (inleft > 0) {
    char* outp = buf.data();
    size_t outleft = buf.size();
    const size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
    out->append(buf.data(), buf.size() - outleft);
    if (r == static_cast<size_t>(-1)) {
      // A full buffer is no error: its contents are already appended and iconv has moved inp and
      // inleft, so the next round goes on from there.
      if (errno == E2BIG) continue;
      // An invalid or cut sequence: one byte is skipped and marked.
      *clean = false;
      // This is "?" as one UTF-32LE unit, so the marking fits only that target encoding. The
      // explicit length keeps the three zero bytes, which would otherwise end the string.
      out->append(std::string_view("\x3f\0\0\0", 4));
      // Stepping one byte lets the conversion find its place again and makes the loop end. The cut
      // UTF-8 sequence E2 82 at the end of a line gives two question marks.
      ++inp;
      --inleft;
    }
  }
  iconv_close(cd);
  return true;
}

std::u32string decode(std::string_view text, const char* from) {
  std::string raw;
  bool clean = true;
  std::u32string result;
  // Without a converter for this character set the ASCII bytes still come through, and each other
  // byte becomes "?".
  if (!iconv_convert("UTF-32LE", from, text, &raw, &clean)) {
    for (unsigned char c : text) result.push_back(c < 128 ? c : U'?');
    return result;
  }
  for (size_t i = 0; i + 3 < raw.size(); i += 4) {
    const auto b = [&](size_t k) {
      // The cast to uint8_t comes first, since a signed char above 127 would spread ones over the
      // higher bytes. The bytes 42 01 00 00 give 0x142, the letter ł.
      return static_cast<uint32_t>(static_cast<uint8_t>(raw[i + k]));
    };
    result.push_back(static_cast<char32_t>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24));
  }
  return result;
}

std::string encode_cp437(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) out += cp437_for(c);
  return out;
}

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 128; });
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return u;
}

}  // namespace

Charset charset_from_name(std::string_view name, Charset fallback) {
  // Case and trailing blanks do not matter, so "utf-8  " is found, but a leading blank leads to
  // the fallback.
  std::string n = upper(name);
  while (!n.empty() && n.back() == ' ') n.pop_back();
  if (n == "UTF-8" || n == "UTF8" || n == "UNICODE") return Charset::kUtf8;
  if (n == "ANSEL") return Charset::kAnsel;
  if (n == "ANSI" || n == "WINDOWS" || n == "WINDOWS-1252" || n == "CP1252" || n == "IBM WINDOWS" ||
      n == "ISO-8859-1" || n == "LATIN1") {
    return Charset::kCp1252;
  }
  if (n == "ASCII" || n == "US-ASCII") return Charset::kAscii;
  if (n == "IBMPC" || n == "IBM PC" || n == "IBM DOS" || n == "MSDOS" || n == "CP437" ||
      n == "IBM-PC") {
    return Charset::kCp437;
  }
  if (n == "MACINTOSH" || n == "MACROMAN") return Charset::kMacRoman;
  return fallback;
}

std::string cp437_for(char32_t c) {
  if (c < 128) return c < 32 && c != 9 ? std::string("?") : std::string(1, static_cast<char>(c));
  // Code page 437 also has symbols at 1 to 31, but written as text those bytes would act as
  // controls. Such a character goes on to the plain forms instead.
  if (const auto byte = unicode_to_cp437(c); byte && *byte >= 32) {
    return std::string(1, static_cast<char>(*byte));
  }
  const auto* end = std::end(kPlainForms);
  const auto* it = std::lower_bound(std::begin(kPlainForms), end, static_cast<uint32_t>(c),
                                    [](const Plain& p, uint32_t v) { return p.code < v; });
  if (it != end && it->code == c) return it->text;
  return "?";
}

std::string to_cp437(std::string_view text, Charset from) {
  switch (from) {
    case Charset::kCp437:
      return std::string(text);
    case Charset::kAscii:
      // Plain ASCII is code page 437's lower half; other bytes are not ASCII at all.
      if (is_ascii(text)) return std::string(text);
      // A file that calls itself ASCII but holds higher bytes is read as Windows text: byte E9 is
      // é and comes out as 82.
      return encode_cp437(decode(text, "CP1252"));
    case Charset::kUtf8:
      if (is_ascii(text)) return std::string(text);
      return encode_cp437(decode(text, "UTF-8"));
    case Charset::kCp1252:
      if (is_ascii(text)) return std::string(text);
      return encode_cp437(decode(text, "CP1252"));
    case Charset::kMacRoman:
      if (is_ascii(text)) return std::string(text);
      return encode_cp437(decode(text, "MACINTOSH"));
    case Charset::kAnsel:
      if (is_ascii(text)) return std::string(text);
      return encode_cp437(decode_ansel(text));
  }
  // Each enumerator returns inside the switch, so only a value outside the enumeration gets here.
  return std::string(text);
}

}  // namespace tav::tavgedcm
