// The fourteen printer types the printer control setup offers, with the values that
// selecting one puts into the printer setup table. Sequences are listed without their end
// mark; type A ("Other") changes nothing but the type code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tav::tavprntc {

// Up to ten bytes of a control sequence or the six chart symbols.
struct Bytes {
  std::array<uint8_t, 10> b{};
  int n = 0;
  std::string str() const { return std::string(b.begin(), b.begin() + n); }
};
template <typename... T>
constexpr Bytes bytes(T... v) {
  static_assert(sizeof...(v) <= 10);
  return Bytes{{static_cast<uint8_t>(v)...}, static_cast<int>(sizeof...(v))};
}

struct PrinterType {
  char letter;
  std::string_view name;
  bool sets_values;  // false for "Other": the table stays as it is
  int width, length;
  Bytes reset, font, line_end, form_advance, symbols;
};

inline constexpr Bytes kDashSymbols = bytes(45, 43, 33, 43, 43, 43);
inline constexpr Bytes kBoxSymbols = bytes(196, 180, 179, 218, 192, 197);

inline constexpr PrinterType kPrinterTypes[] = {
    {'A', "Other", false, 0, 0, {}, {}, {}, {}, {}},
    {'B', "Epson FX-100", true, 137, 72, bytes(27, 64, 27, 67, 0, 11, 27, 51, 33), bytes(15),
     bytes(13), bytes(12), kDashSymbols},
    {'C', "IBM Graphics", true, 132, 72, bytes(27, 67, 0, 11, 27, 51, 33), bytes(15), bytes(13),
     bytes(12), kBoxSymbols},
    {'D', "Dataset", true, 255, 66, bytes(), bytes(), bytes(13, 10), bytes(), kDashSymbols},
    {'E', "IBM ProPrinter", true, 137, 72, bytes(27, 67, 0, 11, 27, 51, 33, 27, 54),
     bytes(18, 27, 73, 0, 15), bytes(13), bytes(12), kBoxSymbols},
    {'F', "HP LaserJet+", true, 137, 70, bytes(27, 38, 107, 50, 83, 27, 38, 107, 55, 72),
     bytes(27, 38, 108, 55, 67), bytes(13), bytes(12), bytes(246, 43, 124, 43, 43, 43)},
    {'G', "C.ITOH 8510A", true, 136, 66, bytes(27, 64), bytes(27, 81), bytes(13), bytes(12),
     kDashSymbols},
    {'H', "Epson LQ-500", true, 137, 66, bytes(27, 64, 27, 116, 1), bytes(27, 80, 27, 15),
     bytes(13), bytes(12), kBoxSymbols},
    {'I', "Star NX 1000", true, 160, 66, bytes(27, 67, 66, 27, 53, 0), bytes(27, 77, 27, 15),
     bytes(13), bytes(12), kBoxSymbols},
    {'J', "Gemini 15", true, 233, 72, bytes(27, 64, 27, 67, 0, 11, 27, 65, 11), bytes(15),
     bytes(13), bytes(12), bytes(241, 249, 245, 240, 246, 250)},
    {'K', "Tandy DMP130A", true, 137, 72, bytes(27, 52, 66, 27, 64, 22, 27, 58), bytes(27, 20),
     bytes(13), bytes(12), kBoxSymbols},
    {'L', "NEC P5200", true, 137, 72, bytes(27, 64, 27, 116, 1, 27, 67, 0, 11),
     bytes(27, 15, 28, 51, 55), bytes(13), bytes(12), kBoxSymbols},
    {'M', "HP Deskjet 500", true, 137, 72, bytes(27, 69, 27, 40, 115, 20, 104, 11, 86),
     bytes(27, 40, 49, 48, 85), bytes(13), bytes(12), kBoxSymbols},
    {'N', "Okidata ML182", true, 137, 72, bytes(27, 70, 66, 27, 37, 57, 20), bytes(29), bytes(13),
     bytes(12), bytes(45, 43, 124, 43, 43, 43)},
};
inline constexpr int kPrinterTypeCount = 14;
static_assert(std::size(kPrinterTypes) == kPrinterTypeCount);

}  // namespace tav::tavprntc
