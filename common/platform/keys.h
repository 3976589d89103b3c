// Key codes of the suite. A key is one character (Enter 13, Escape 27, Backspace 8, Tab 9,
// the control characters 28 and 29 for cursor right and left) or an extended key: the byte 0
// followed by a scan code. Key holds which of the two it is and the code.
#pragma once

#include <cstdint>

namespace tav {

struct Key {
  uint8_t code = 0;
  bool extended = false;

  friend bool operator==(const Key&, const Key&) = default;
  // A function key's number 1 to 10, or 0 for any other key.
  int function_number() const { return extended && code >= 59 && code <= 68 ? code - 58 : 0; }
  bool is_char(uint8_t c) const { return !extended && code == c; }
  bool is_ext(uint8_t scan) const { return extended && code == scan; }
};

constexpr Key char_key(uint8_t c) {
  return Key{c, false};
}
constexpr Key ext_key(uint8_t scan) {
  return Key{scan, true};
}

namespace keys {
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEscape = 27;
inline constexpr uint8_t kCursorRight = 28;
inline constexpr uint8_t kCursorLeft = 29;

// Scan codes of extended keys.
inline constexpr uint8_t kF1 = 59;
inline constexpr uint8_t kF10 = 68;
inline constexpr uint8_t kShiftTab = 15;
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPgUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPgDn = 81;
inline constexpr uint8_t kInsert = 82;
inline constexpr uint8_t kDelete = 83;
inline constexpr uint8_t kAltF6 = 109;
inline constexpr uint8_t kCtrlEnd = 117;
inline constexpr uint8_t kCtrlPgDn = 118;
inline constexpr uint8_t kCtrlPgUp = 132;
// Alt+letter scan codes follow the PC keyboard rows (Alt+Q 16 ... Alt+M 50).
uint8_t alt_letter_scan(char letter);

constexpr Key F(int n) {
  return ext_key(static_cast<uint8_t>(58 + n));
}
}  // namespace keys

}  // namespace tav
