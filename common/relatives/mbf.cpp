#include "common/relatives/mbf.h"

#include <bit>
#include <cmath>

namespace tav::rel {

namespace {

constexpr int kIeeeBias = 1023;
constexpr int kMbfBias = 129;  // for a mantissa read as 1.mmm (the format's 0.1mmm, bias 128)
constexpr uint64_t kFraction52 = (uint64_t{1} << 52) - 1;
constexpr uint64_t kMantissa55 = (uint64_t{1} << 55) - 1;

}  // namespace

std::optional<MbfBytes> to_mbf(double value) {
  MbfBytes out{};
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0.0) return out;
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int ieee_exponent = static_cast<int>((bits >> 52) & 0x7FF);
  if (ieee_exponent == 0) return out;  // subnormal: far below the smallest MBF value
  const int exponent = ieee_exponent - kIeeeBias + kMbfBias;
  if (exponent > 255) return std::nullopt;
  if (exponent < 1) return out;
  const uint64_t mantissa = (bits & kFraction52) << 3;  // 52 bits become the top of 55
  for (int i = 0; i < 7; ++i) out[i] = static_cast<uint8_t>(mantissa >> (8 * i));
  if (negative) out[6] |= 0x80;
  out[7] = static_cast<uint8_t>(exponent);
  return out;
}

double from_mbf(const MbfBytes& bytes) {
  if (bytes[7] == 0) return 0.0;
  uint64_t raw = 0;
  for (int i = 0; i < 7; ++i) raw |= uint64_t{bytes[i]} << (8 * i);
  const bool negative = (raw >> 55) != 0;
  uint64_t mantissa = raw & kMantissa55;
  // Round the three bits a double cannot hold: to the nearest, ties to even.
  const uint64_t dropped = mantissa & 7;
  mantissa >>= 3;
  if (dropped > 4 || (dropped == 4 && (mantissa & 1) != 0)) ++mantissa;
  int ieee_exponent = bytes[7] - kMbfBias + kIeeeBias;
  if (mantissa > kFraction52) {  // the rounding carried into the implied bit
    mantissa = 0;
    ++ieee_exponent;
  }
  const uint64_t bits =
      (uint64_t{negative} << 63) | (static_cast<uint64_t>(ieee_exponent) << 52) | mantissa;
  return std::bit_cast<double>(bits);
}

}  // namespace tav::rel
