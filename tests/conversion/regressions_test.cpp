// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs that once converted wrongly, found by the fuzz targets (fuzz/), kept
// here so that they never come back. Each case names what went wrong.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "conversion/conversions.h"
#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

struct RegressionCase {
  const char* fault;
  std::u16string_view text;
  std::int32_t from;
  std::int32_t to;
  std::u16string_view expected;
};

void PrintTo(const RegressionCase& c, std::ostream* out) {
  *out << c.fault << ": \"" << test::printable(c.text) << "\" " << c.from << " -> " << c.to;
}

class Regression : public ::testing::TestWithParam<RegressionCase> {};

TEST_P(Regression, ConvertsAsItShould) {
  const RegressionCase& c = GetParam();
  EXPECT_EQ(convertValue(c.text, c.from, c.to, {}), c.expected);
}

// 400000000000000000.0000000000002 has 31 significant digits: the decimal
// number kept 29 of them and rounded the fraction away, so the value read as
// a whole number and converted instead of being refused.
constexpr std::u16string_view kFractionRoundedAway = u" 400000000000000000.0000000000002";

const RegressionCase kCases[] = {
    {"fraction rounded away", kFractionRoundedAway, decimal, hexadecimal, OUT_OF_RANGE_TEXT},
    {"fraction rounded away", kFractionRoundedAway, decimal, binary, OUT_OF_RANGE_TEXT},
    {"fraction rounded away", kFractionRoundedAway, decimal, characterText, OUT_OF_RANGE_TEXT},
};

INSTANTIATE_TEST_SUITE_P(FoundByFuzzing, Regression, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace kodrel
