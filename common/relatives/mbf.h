// The 8-byte Microsoft Binary Format double in which the work files hold lineage numbers:
// bytes 0-6 little-endian hold the sign (top bit of byte 6) and 55 mantissa bits below an
// implied leading 1; byte 7 is the exponent biased by 128 (value = 0.1mmm... x 2^(e-128));
// an exponent byte of 0 means zero. In memory the value is a double, so every integer up to
// 2^53 converts exactly both ways.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tav::rel {

using MbfBytes = std::array<uint8_t, 8>;

// The MBF form of `value`: exact for every finite double whose magnitude is below 2^127;
// magnitudes below 2^-128 become zero. Nothing for larger values, infinities and NaN.
std::optional<MbfBytes> to_mbf(double value);

// The double of an MBF number; its 55 mantissa bits are rounded to the double's 52 (to the
// nearest, ties to even), which changes only values that need more than 53 bits.
double from_mbf(const MbfBytes& bytes);

}  // namespace tav::rel
