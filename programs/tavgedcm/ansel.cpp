#include "programs/tavgedcm/ansel.h"

#include <algorithm>
#include <cstdint>

namespace tav::tavgedcm {
namespace {

// The spacing characters 0xA1 ... 0xCF; 0 marks an undefined byte.
constexpr char32_t kSpacing[] = {
    /*A0*/ 0,      0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9,
    /*A8*/ 0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,
    /*B0*/ 0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,
    /*B8*/ 0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1, 0x25A0,
    /*C0*/ 0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF,
    /*C8*/ 0x20AC, 0,      0,      0,      0,      0x0065, 0x006F, 0x00DF,
};

// The combining diacritics 0xE0 ... 0xFE.
constexpr char32_t kCombining[] = {
    /*E0*/ 0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,
    /*E8*/ 0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,
    /*F0*/ 0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,
    /*F8*/ 0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,
};

struct Composition {
  uint32_t mark;
  char base;
  uint32_t composed;
};

// Letter and diacritic pairs that Unicode writes as one character, sorted by mark, base.
constexpr Composition kCompositions[] = {
#include "programs/tavgedcm/ansel_compose.inc"
};

char32_t compose(char32_t base, char32_t mark) {
  if (base >= 128) return 0;
  const Composition key{static_cast<uint32_t>(mark), static_cast<char>(base), 0};
  const auto* end = std::end(kCompositions);
  const auto* it = std::lower_bound(std::begin(kCompositions), end, key,
                                    [](const Composition& a, const Composition& b) {
                                      return a.mark != b.mark ? a.mark < b.mark : a.base < b.base;
                                    });
  return it != end && it->mark == key.mark && it->base == key.base ? it->composed : 0;
}

}  // namespace

std::u32string decode_ansel(std::string_view text) {
  std::u32string out;
  std::u32string marks;  // diacritics waiting for their letter
  for (unsigned char b : text) {
    if (b >= 0xE0 && b <= 0xFE) {
      if (const char32_t m = kCombining[b - 0xE0]; m != 0) marks.push_back(m);
      continue;
    }
    char32_t c = U'?';
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xA0 && b <= 0xCF && kSpacing[b - 0xA0] != 0) {
      c = kSpacing[b - 0xA0];
    }
    // The first diacritic that composes with the letter is taken; the others are dropped
    // (code page 437 has no letters with two of them).
    for (char32_t m : marks) {
      if (const char32_t composed = compose(c, m); composed != 0) {
        c = composed;
        break;
      }
    }
    marks.clear();
    out.push_back(c);
  }
  return out;
}

}  // namespace tav::tavgedcm
