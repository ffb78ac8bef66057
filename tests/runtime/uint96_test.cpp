// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/uint96.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

namespace kodrel {

void PrintTo(const UInt96& value, std::ostream* out) { *out << value.toString(); }

namespace {

constexpr std::uint64_t kAllOnes64 = ~std::uint64_t{0};
const UInt96 kTwoTo32 = std::uint64_t{1} << 32;
const UInt96 kTwoTo64 = UInt96(1, 0);

struct BinaryCase {
  const char* name;
  UInt96 a;
  UInt96 b;
  UInt96 wrapped;               // the operator's result modulo 2^96
  std::optional<UInt96> exact;  // the checked operation's result
};

void PrintTo(const BinaryCase& c, std::ostream* out) { *out << c.name; }

class AddTest : public testing::TestWithParam<BinaryCase> {};

TEST_P(AddTest, CarriesBetweenLimbsAndDetectsOverflow) {
  const auto& c = GetParam();
  EXPECT_EQ(c.a + c.b, c.wrapped);
  EXPECT_EQ(c.b + c.a, c.wrapped);
  EXPECT_EQ(checkedAdd(c.a, c.b), c.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Limbs, AddTest,
    testing::Values(BinaryCase{"within_low_limb", 0xFFFFFFFFu, 1, kTwoTo32, kTwoTo32},
                    BinaryCase{"low_limb_carries_into_high", kAllOnes64, 1, kTwoTo64, kTwoTo64},
                    BinaryCase{"carry_lands_on_high_bits", UInt96(0x7FFFFFFF, kAllOnes64), 1,
                               UInt96(0x80000000, 0), UInt96(0x80000000, 0)},
                    BinaryCase{"reaches_largest", UInt96::max() - 1, 1, UInt96::max(),
                               UInt96::max()},
                    BinaryCase{"largest_plus_one_wraps", UInt96::max(), 1, 0, std::nullopt},
                    BinaryCase{"high_limb_overflows", UInt96(0x80000000, 0), UInt96(0x80000000, 0),
                               0, std::nullopt}));

class SubtractTest : public testing::TestWithParam<BinaryCase> {};

TEST_P(SubtractTest, BorrowsBetweenLimbsAndDetectsUnderflow) {
  const auto& c = GetParam();
  EXPECT_EQ(c.a - c.b, c.wrapped);
  EXPECT_EQ(checkedSub(c.a, c.b), c.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Limbs, SubtractTest,
    testing::Values(BinaryCase{"high_limb_lends_to_low", kTwoTo64, 1, kAllOnes64, kAllOnes64},
                    BinaryCase{"borrow_through_high_bits", UInt96(0x80000000, 0), 1,
                               UInt96(0x7FFFFFFF, kAllOnes64), UInt96(0x7FFFFFFF, kAllOnes64)},
                    BinaryCase{"equal_values", UInt96::max(), UInt96::max(), 0, UInt96(0)},
                    BinaryCase{"below_zero_wraps", 0, 1, UInt96::max(), std::nullopt},
                    BinaryCase{"low_limb_larger_only", UInt96(0, 5), UInt96(0, 6), UInt96::max(),
                               std::nullopt}));

class MultiplyTest : public testing::TestWithParam<BinaryCase> {};

TEST_P(MultiplyTest, CarriesAcrossLimbsAndDetectsOverflow) {
  const auto& c = GetParam();
  EXPECT_EQ(c.a * c.b, c.wrapped);
  EXPECT_EQ(c.b * c.a, c.wrapped);
  EXPECT_EQ(checkedMul(c.a, c.b), c.exact);
  EXPECT_EQ(checkedMul(c.b, c.a), c.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Limbs, MultiplyTest,
    testing::Values(
        BinaryCase{"two_to_32_squared", kTwoTo32, kTwoTo32, kTwoTo64, kTwoTo64},
        BinaryCase{"high_limb_times_low", kTwoTo64, 0xFFFFFFFFu, UInt96(0xFFFFFFFF, 0),
                   UInt96(0xFFFFFFFF, 0)},
        BinaryCase{"low_product_carries_into_cross", UInt96(0x7FFFFFFF, kAllOnes64), 2,
                   UInt96(0xFFFFFFFF, kAllOnes64 - 1), UInt96(0xFFFFFFFF, kAllOnes64 - 1)},
        BinaryCase{"largest_times_one", UInt96::max(), 1, UInt96::max(), UInt96::max()},
        BinaryCase{"low_limbs_reach_two_to_96", std::uint64_t{1} << 48, std::uint64_t{1} << 48, 0,
                   std::nullopt},
        BinaryCase{"cross_term_reaches_two_to_96", kTwoTo64, kTwoTo32, 0, std::nullopt},
        BinaryCase{"both_high_limbs_set", UInt96(1, 0), UInt96(1, 0), 0, std::nullopt},
        BinaryCase{"cross_term_passes_32_bits", UInt96(0xFFFFFFFF, 0), 1 + kTwoTo32,
                   UInt96(0xFFFFFFFF, 0), std::nullopt},
        BinaryCase{"low_and_cross_fit_but_sum_overflows", UInt96(1, kAllOnes64), 0xFFFFFFFFu,
                   UInt96(0xFFFFFFFD, 0xFFFFFFFF00000001), std::nullopt},
        BinaryCase{"largest_times_two", UInt96::max(), 2, UInt96::max() - 1, std::nullopt}));

struct SmallDivisionCase {
  UInt96 dividend;
  std::uint32_t divisor;
  UInt96 quotient;
  std::uint32_t remainder;
};

void PrintTo(const SmallDivisionCase& c, std::ostream* out) {
  *out << c.dividend.toString() << " / " << c.divisor;
}

class SmallDivisionTest : public testing::TestWithParam<SmallDivisionCase> {};

TEST_P(SmallDivisionTest, GivesQuotientAndRemainder) {
  const auto& c = GetParam();
  const auto [quotient, remainder] = divMod(c.dividend, c.divisor);
  EXPECT_EQ(quotient, c.quotient);
  EXPECT_EQ(remainder, c.remainder);
  EXPECT_EQ(c.dividend / c.divisor, c.quotient);
  EXPECT_EQ(c.dividend % c.divisor, UInt96(c.remainder));
}

INSTANTIATE_TEST_SUITE_P(
    Limbs, SmallDivisionTest,
    testing::Values(SmallDivisionCase{UInt96::max(), 10, UInt96(0x19999999, 0x9999999999999999), 5},
                    SmallDivisionCase{kTwoTo64, 3, 6148914691236517205u, 1},
                    SmallDivisionCase{UInt96::max(), 0xFFFFFFFFu, UInt96(1, 0x0000000100000001), 0},
                    SmallDivisionCase{kTwoTo32, 0xFFFFFFFFu, 1, 1},
                    SmallDivisionCase{7, 16, 0, 7}));

TEST(UInt96Test, WideDivisionSplitsAtTheLimbBoundary) {
  EXPECT_EQ(UInt96::max() / kTwoTo64, UInt96(0xFFFFFFFFu));
  EXPECT_EQ(UInt96::max() % kTwoTo64, UInt96(kAllOnes64));
}

TEST(UInt96Test, ShiftsMoveBitsBetweenLimbs) {
  EXPECT_EQ(UInt96(1) << 95, UInt96(0x80000000, 0));
  EXPECT_EQ(UInt96(0xFFFFFFFFu) << 48, UInt96(0xFFFF, 0xFFFF000000000000));
  EXPECT_EQ(UInt96(1) << 96, UInt96(0));
  EXPECT_EQ(kTwoTo64 >> 1, UInt96(std::uint64_t{1} << 63));
  EXPECT_EQ(UInt96::max() >> 95, UInt96(1));
  EXPECT_EQ(UInt96::max() >> 96, UInt96(0));
}

TEST(UInt96Test, OrdersByHighLimbFirst) {
  EXPECT_LT(UInt96(kAllOnes64), kTwoTo64);
  EXPECT_GT(UInt96(1, 0), UInt96(0, kAllOnes64));
  EXPECT_LT(UInt96(1, 1), UInt96(1, 2));
}

TEST(UInt96Test, WritesDecimalDigits) {
  EXPECT_EQ(UInt96().toString(), "0");
  EXPECT_EQ(kTwoTo64.toString(), "18446744073709551616");
  EXPECT_EQ(UInt96::max().toString(), "79228162514264337593543950335");
}

}  // namespace
}  // namespace kodrel
