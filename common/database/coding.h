// Byte coding of the database files: 16-bit two's-complement little-endian integers, single
// type bytes and fixed-width text fields padded on the right with blanks (no terminator, no
// length byte). Every record view reads and writes its bytes through these helpers only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace tav::db {

inline int16_t get_i16(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline void put_i16(std::span<uint8_t> bytes, size_t offset, int value) {
  const auto v = static_cast<uint16_t>(value);
  bytes[offset] = static_cast<uint8_t>(v & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(v >> 8);
}

// The whole field, trailing blanks included (exactly `width` bytes).
inline std::string_view get_text(std::span<const uint8_t> bytes, size_t offset, size_t width) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data() + offset), width);
}

// Writes `text` into the field: cut to `width`, padded on the right with blanks.
inline void put_text(std::span<uint8_t> bytes, size_t offset, size_t width, std::string_view text) {
  const std::span<uint8_t> field = bytes.subspan(offset, width);
  const size_t n = std::min(width, text.size());
  if (n > 0) std::memcpy(field.data(), text.data(), n);
  std::memset(field.data() + n, ' ', width - n);
}

// The value of a blank-padded text: the field without its trailing blanks.
inline std::string_view trim_right(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

// 0-based index of the first run of `n` blanks at or after `from` (the text's size when
// there is none): where a stored text ends (a run of three blanks ends a name or a comment
// line). Each window of `n` columns is read from its end: at its last non-blank, no run can
// start before the column after it, so on text most steps skip `n` columns.
inline size_t blank_run(std::string_view text, size_t from, int n) {
  if (n <= 0) return std::min(from, text.size());
  const size_t want = static_cast<size_t>(n);
  for (size_t i = from; i + want <= text.size();) {
    size_t k = want;
    while (k > 0 && text[i + k - 1] == ' ') --k;
    if (k == 0) return i;
    i += k;
  }
  return text.size();
}

// A field that is entirely blanks is empty.
inline bool is_blank(std::string_view text) {
  return trim_right(text).empty();
}

// `text` cut or padded with blanks to exactly `width` characters.
inline std::string padded(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace tav::db
