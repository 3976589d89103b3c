#include "common/platform/keys.h"

#include <cstring>

namespace tav::keys {

uint8_t alt_letter_scan(char letter) {
  // The letter rows of the PC keyboard: QWERTYUIOP from 16, ASDFGHJKL from 30, ZXCVBNM from 44.
  static constexpr struct {
    const char* letters;
    uint8_t first;
  } kRows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return 0;
  for (const auto& row : kRows) {
    if (const char* at = std::strchr(row.letters, letter)) {
      return static_cast<uint8_t>(row.first + (at - row.letters));
    }
  }
  return 0;
}

}  // namespace tav::keys
