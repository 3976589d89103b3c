// The 8-byte Microsoft Binary Format doubles of the lineage numbers, against bytes worked
// out by hand, and exact both ways for every whole number up to 2^53.
#include "common/relatives/mbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tav::rel {
namespace {

TEST(Mbf, HandComputedBytes) {
  struct Case {
    const char* name;
    double value;
    MbfBytes bytes;
  } cases[] = {
      {"zero", 0.0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"one: 0.1b x 2^1", 1.0, {0, 0, 0, 0, 0, 0, 0x00, 0x81}},
      {"two", 2.0, {0, 0, 0, 0, 0, 0, 0x00, 0x82}},
      {"three: 0.11b x 2^2", 3.0, {0, 0, 0, 0, 0, 0, 0x40, 0x82}},
      {"five: 0.101b x 2^3", 5.0, {0, 0, 0, 0, 0, 0, 0x20, 0x83}},
      {"ten", 10.0, {0, 0, 0, 0, 0, 0, 0x20, 0x84}},
      {"minus one: the sign bit", -1.0, {0, 0, 0, 0, 0, 0, 0x80, 0x81}},
      {"one half", 0.5, {0, 0, 0, 0, 0, 0, 0x00, 0x80}},
      {"1048575 (20 ones)", 1048575.0, {0, 0, 0, 0, 0xF0, 0xFF, 0x7F, 0x94}},
      {"2^53 - 1 (53 ones)", 9007199254740991.0, {0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xB5}},
      {"2^53", 9007199254740992.0, {0, 0, 0, 0, 0, 0, 0x00, 0xB6}},
      {"2^53 + 2", 9007199254740994.0, {0x08, 0, 0, 0, 0, 0, 0x00, 0xB6}},
      {"2^100", std::ldexp(1.0, 100), {0, 0, 0, 0, 0, 0, 0x00, 0xE5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<MbfBytes> b = to_mbf(c.value);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(*b, c.bytes);
    EXPECT_EQ(from_mbf(c.bytes), c.value);
  }
}

TEST(Mbf, ExactBothWaysUpTo2To53) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    const int bits = 1 + static_cast<int>(random() % 53);
    const uint64_t n = (random() >> (64 - bits)) | 1;  // whole numbers of every length
    const double value = static_cast<double>(n);
    const std::optional<MbfBytes> b = to_mbf(value);
    ASSERT_TRUE(b.has_value());
    ASSERT_EQ(from_mbf(*b), value) << n;
    ASSERT_EQ(static_cast<uint64_t>(from_mbf(*b)), n);
  }
  // Ascending numbers keep their order: 2n and 2n + 1 of the biggest exact father.
  const double father = std::ldexp(1.0, 52) - 1;
  EXPECT_EQ(from_mbf(*to_mbf(2 * father + 1)), 2 * father + 1);
}

TEST(Mbf, WhatADoubleCannotHold) {
  // 2^53 + 1 needs 54 bits: the MBF form holds it, the double rounds to even (2^53).
  const MbfBytes odd = {0x04, 0, 0, 0, 0, 0, 0x00, 0xB6};
  EXPECT_EQ(from_mbf(odd), 9007199254740992.0);
  // 2^53 + 3 rounds up to 2^53 + 4; all 55 mantissa bits set carry into the exponent.
  EXPECT_EQ(from_mbf({0x0C, 0, 0, 0, 0, 0, 0x00, 0xB6}), 9007199254740996.0);
  EXPECT_EQ(from_mbf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x81}), 2.0);
  // An exponent byte of 0 is zero, whatever the mantissa holds.
  EXPECT_EQ(from_mbf({1, 2, 3, 4, 5, 6, 0xFF, 0}), 0.0);
  // Beyond the format's range, and what no file holds.
  EXPECT_FALSE(to_mbf(std::ldexp(1.0, 127)).has_value());
  EXPECT_TRUE(to_mbf(std::ldexp(1.0, 126)).has_value());
  EXPECT_FALSE(to_mbf(INFINITY).has_value());
  EXPECT_FALSE(to_mbf(NAN).has_value());
  EXPECT_EQ(*to_mbf(std::ldexp(1.0, -200)), (MbfBytes{}));
}

}  // namespace
}  // namespace tav::rel
