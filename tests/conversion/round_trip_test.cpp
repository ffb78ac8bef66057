// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "conversion/conversions.h"
#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

using test::printable;

// The digits without leading zeros ("0" for zero): the value, whatever the
// padding a notation adds.
std::u16string significant(std::u16string_view digits) {
  const std::size_t first = digits.find_first_not_of(u'0');
  return first == std::u16string_view::npos ? u"0" : std::u16string(digits.substr(first));
}

// Decimal digits of a binary text, by doubling and adding bit after bit.
std::u16string decimalOf(std::u16string_view bits) {
  std::u16string reversedDigits = u"0";
  for (char16_t bit : bits) {
    int carry = bit - u'0';
    for (char16_t& d : reversedDigits) {
      const int v = (d - u'0') * 2 + carry;
      d = static_cast<char16_t>(u'0' + v % 10);
      carry = v / 10;
    }
    if (carry != 0) reversedDigits += static_cast<char16_t>(u'0' + carry);
  }
  return significant(std::u16string(reversedDigits.rbegin(), reversedDigits.rend()));
}

std::u16string hexOf(std::u16string_view bits) {
  std::u16string padded(std::u16string((4 - bits.size() % 4) % 4, u'0') + std::u16string(bits));
  std::u16string hex;
  for (std::size_t i = 0; i < padded.size(); i += 4) {
    int v = 0;
    for (std::size_t j = i; j < i + 4; ++j) v = v * 2 + (padded[j] - u'0');
    hex += u"0123456789ABCDEF"[v];
  }
  return significant(hex);
}

TEST(RoundTrip, EveryNotationGivesTheSameValueBack) {
  std::mt19937 random(1213);
  for (int round = 0; round < 400; ++round) {
    const int width = std::uniform_int_distribution<int>(0, 96)(random);
    std::u16string bits = width == 0 ? u"0" : u"1";
    for (int i = 1; i < width; ++i) bits += (random() & 1u) ? u'1' : u'0';
    const std::u16string zeros(std::uniform_int_distribution<int>(0, 3)(random), u'0');
    const std::u16string decimalText = decimalOf(bits);
    const std::u16string hex = hexOf(bits);
    SCOPED_TRACE("binary " + printable(bits) + ", decimal " + printable(decimalText));

    EXPECT_EQ(convertValue(zeros + bits, binary, decimal, {}), decimalText);
    EXPECT_EQ(significant(convertValue(zeros + bits, binary, hexadecimal, {})), hex);
    EXPECT_EQ(convertValue(decimalText, decimal, binary, {}), bits);
    EXPECT_EQ(convertValue(decimalText, decimal, hexadecimal, {}), hex);
    EXPECT_EQ(convertValue(zeros + hex, hexadecimal, decimal, {}), decimalText);
    EXPECT_EQ(significant(convertValue(zeros + hex, hexadecimal, binary, {})), bits);

    const std::u16string characters = convertValue(hex, hexadecimal, characterText, {});
    EXPECT_EQ(convertValue(decimalText, decimal, characterText, {}), characters);
    EXPECT_EQ(convertValue(bits, binary, characterText, {}), characters);
    EXPECT_EQ(convertValue(characters, characterText, decimal, {}), decimalText);
    EXPECT_EQ(significant(convertValue(characters, characterText, hexadecimal, {})), hex);
    EXPECT_EQ(significant(convertValue(characters, characterText, binary, {})), bits);
  }
}

}  // namespace
}  // namespace kodrel
