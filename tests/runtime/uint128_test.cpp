// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/uint128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

namespace kodrel {

void PrintTo(const PortableUInt128& value, std::ostream* out) {
  *out << std::hex << "0x" << value.high() << "_" << value.low() << std::dec;
}

namespace {

using U = PortableUInt128;
constexpr std::uint64_t kOnes = ~std::uint64_t{0};

struct Case {
  const char* name;
  U a;
  U b;
  U expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SumTest : public testing::TestWithParam<Case> {};
TEST_P(SumTest, CarriesBetweenHalvesModulo2To128) {
  const auto& c = GetParam();
  EXPECT_EQ(c.a + c.b, c.expected);
  EXPECT_EQ(c.b + c.a, c.expected);
  EXPECT_EQ(c.expected - c.b, c.a);
}
INSTANTIATE_TEST_SUITE_P(Halves, SumTest,
                         testing::Values(Case{"no_carry", 1, 2, 3},
                                         Case{"low_half_carries", kOnes, 1, U(1, 0)},
                                         Case{"carry_into_set_high", U(5, kOnes), U(0, 2), U(6, 1)},
                                         Case{"wraps_at_2_to_128", U(kOnes, kOnes), 1, 0},
                                         Case{"high_halves_wrap", U(kOnes, 0), U(2, 0), U(1, 0)}));

class ProductTest : public testing::TestWithParam<Case> {};
TEST_P(ProductTest, KeepsTheLow128Bits) {
  const auto& c = GetParam();
  EXPECT_EQ(c.a * c.b, c.expected);
  EXPECT_EQ(c.b * c.a, c.expected);
}
INSTANTIATE_TEST_SUITE_P(
    Halves, ProductTest,
    testing::Values(Case{"small", 6, 7, 42},
                    Case{"32_bit_halves_carry", 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFE00000001u},
                    Case{"ones_squared", kOnes, kOnes, U(kOnes - 1, 1)},
                    Case{"middle_column_carries", 0xFFFFFFFFFFFFFFFFu, 0x100000001u,
                         U(0x100000000u, 0xFFFFFFFEFFFFFFFFu)},
                    Case{"cross_terms_into_high", U(3, kOnes), U(2, 5), U(17, kOnes - 4)},
                    Case{"beyond_128_bits_dropped", U(1, 0), U(1, 0), 0},
                    Case{"ten_to_19_times_ten_to_19", 10'000'000'000'000'000'000u,
                         10'000'000'000'000'000'000u,
                         U(0x4B3B4CA85A86C47Au, 0x098A224000000000u)}));

struct DivisionCase {
  const char* name;
  U dividend;
  U divisor;
  U quotient;
  U remainder;
};

void PrintTo(const DivisionCase& c, std::ostream* out) { *out << c.name; }

class DivisionTest : public testing::TestWithParam<DivisionCase> {};
TEST_P(DivisionTest, GivesQuotientAndRemainder) {
  const auto& c = GetParam();
  EXPECT_EQ(c.dividend / c.divisor, c.quotient);
  EXPECT_EQ(c.dividend % c.divisor, c.remainder);
  EXPECT_EQ(c.quotient * c.divisor + c.remainder, c.dividend);
}
INSTANTIATE_TEST_SUITE_P(
    Paths, DivisionTest,
    testing::Values(DivisionCase{"by_one", U(kOnes, kOnes), 1, U(kOnes, kOnes), 0},
                    DivisionCase{"by_ten_from_the_top", U(kOnes, kOnes), 10,
                                 U(0x1999999999999999u, 0x9999999999999999u), 5},
                    DivisionCase{"largest_32_bit_divisor", U(1, 0), 0xFFFFFFFFu, 0x100000001u, 1},
                    DivisionCase{"smallest_33_bit_divisor", U(1, 0), 0x100000000u, 0x100000000u, 0},
                    DivisionCase{"64_bit_divisor", U(kOnes, kOnes), kOnes, U(1, 1), 0},
                    DivisionCase{"128_bit_divisor", U(kOnes, kOnes), U(1, 0), kOnes, kOnes},
                    DivisionCase{"dividend_below_divisor", 7, U(1, 0), 0, 7},
                    DivisionCase{"equal", U(3, 4), U(3, 4), 1, 0},
                    DivisionCase{"remainder_just_below_divisor", U(2, 0) - 1, U(1, 0), 1, kOnes}));

TEST(PortableUInt128Test, ShiftsMoveBitsBetweenHalves) {
  EXPECT_EQ(U(1) << 64, U(1, 0));
  EXPECT_EQ(U(1) << 127, U(std::uint64_t{1} << 63, 0));
  EXPECT_EQ(U(0xFFu) << 60, U(0xF, 0xF000000000000000u));
  EXPECT_EQ(U(0xF, 0xF000000000000000u) >> 60, U(0xFFu));
  EXPECT_EQ(U(kOnes, 0) >> 127, U(1));
  EXPECT_EQ(U(5, 6) << 0, U(5, 6));
  EXPECT_EQ(U(5, 6) >> 0, U(5, 6));
}

TEST(PortableUInt128Test, OrdersByHighHalfFirst) {
  EXPECT_LT(U(kOnes), U(1, 0));
  EXPECT_GT(U(2, 0), U(1, kOnes));
  EXPECT_LT(U(1, 1), U(1, 2));
}

#if KODREL_USE_INT128
// Values on either side of every 32-bit boundary, from 0 to 2^128 - 1, and random ones: the
// portable type agrees with the compiler's own on each operation.
TEST(PortableUInt128Test, AgreesWithTheBuiltInType) {
  std::vector<WideUInt> values;
  for (int bits = 0; bits <= 128; bits += 32) {
    const WideUInt edge = bits == 128 ? ~WideUInt{0} : (WideUInt{1} << bits) - 1;
    for (int delta = -2; delta <= 2; ++delta) values.push_back(edge + delta);
  }
  std::mt19937_64 random(2026);
  for (int i = 0; i < 60; ++i) {
    const WideUInt value = (WideUInt{random()} << 64) | random();
    values.push_back(value >> (random() % 128));
  }
  auto portable = [](WideUInt value) {
    return U(static_cast<std::uint64_t>(value >> 64), static_cast<std::uint64_t>(value));
  };
  for (const WideUInt a : values) {
    for (const WideUInt b : values) {
      const U pa = portable(a);
      const U pb = portable(b);
      ASSERT_EQ(pa + pb, portable(a + b));
      ASSERT_EQ(pa - pb, portable(a - b));
      ASSERT_EQ(pa * pb, portable(a * b));
      ASSERT_EQ(pa < pb, a < b);
      if (b != 0) {
        ASSERT_EQ(pa / pb, portable(a / b));
        ASSERT_EQ(pa % pb, portable(a % b));
      }
    }
    const int bits = static_cast<int>(a % 128);
    ASSERT_EQ(portable(a) << bits, portable(a << bits));
    ASSERT_EQ(portable(a) >> bits, portable(a >> bits));
  }
}
#endif

}  // namespace
}  // namespace kodrel
