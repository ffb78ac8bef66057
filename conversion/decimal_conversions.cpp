// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal numbers to and from binary and hexadecimal digits, over
// 0..2^96 - 1. Towards decimal, each digit is weighted by the exact power of
// the radix for its position, taken as a decimal digit string and read into
// a DecimalValue; leading zeros are skipped first, so no power beyond the
// range is ever asked for. From decimal, the value is divided by the radix
// again and again, each quotient made exact by a multiply and subtract.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "conversion/conversions.h"
#include "conversion/text_limits.h"
#include "digits/digit_strings.h"
#include "runtime/decimal_value.h"
#include "runtime/value_ops.h"

namespace kodrel {
namespace {

// The sum of every digit times base^position, the position counted from 0 at
// the right. Fails with overflow for a text longer than the text limit or
// whose significant digits reach beyond `maxPositions`, and with typeMismatch
// on a character `digitValue` refuses.
template <typename DigitValue>
std::u16string sumOfPowers(std::u16string_view digits, std::u16string_view base, int maxPositions,
                           DigitValue digitValue) {
  detail::requireLengthAtMost(digits.size(), detail::maxTextLength);
  if (digits.empty()) return {};
  std::size_t firstSignificant = digits.size();
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digitValue(digits[i]) != 0) firstSignificant = i;
  }
  const int positions = static_cast<int>(digits.size() - firstSignificant);
  if (positions > maxPositions) fail(FailureKind::overflow);

  DecimalValue total;
  for (int position = 0; position < positions; ++position) {
    const char16_t digit = digits[digits.size() - 1 - static_cast<std::size_t>(position)];
    const DecimalValue power = DecimalValue::parse(powerDigitString(base, position, 10), u'.');
    total = total + DecimalValue::fromInteger(digitValue(digit)) * power;
  }
  return total.toText();
}

// The digits of a whole number 0..2^96 - 1 in radix 2 or 16. Fails as
// DecimalValue::parseWhole does with `separator`, and with overflow for a negative value.
std::u16string digitsOf(std::u16string_view number, char16_t separator, int radix) {
  DecimalValue n = DecimalValue::parseWhole(number, separator);
  if (n.isNegative()) fail(FailureKind::overflow);
  n = n.integerPart();
  if (n.isZero()) return u"0";

  const DecimalValue divisor = DecimalValue::fromInteger(radix);
  const DecimalValue one = DecimalValue::fromInteger(1);
  std::u16string digits;
  while (!n.isZero()) {
    // The rounded quotient's integer part is at most one above the true
    // one; starting one below keeps quotient * divisor within the range.
    DecimalValue quotient = (n / divisor).integerPart();
    if (!quotient.isZero()) quotient = quotient - one;
    DecimalValue remainder = n - quotient * divisor;
    while (remainder >= divisor) {
      quotient = quotient + one;
      remainder = remainder - divisor;
    }
    digits.push_back(hexDigitChar(remainder.toInt16()));
    n = quotient;
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace

std::u16string binaryToDecimal(std::u16string_view binary) {
  return sumOfPowers(binary, u"2", 96, binaryDigitValue);
}

std::u16string hexToDecimal(std::u16string_view hex) {
  return sumOfPowers(hex, u"16", 24, hexDigitValue);
}

std::u16string decimalToHex(std::u16string_view number, char16_t separator) {
  return digitsOf(number, separator, 16);
}

std::u16string decimalToHex(std::u16string_view number) { return digitsOf(number, u'.', 16); }

std::u16string decimalToBinary(std::u16string_view number, char16_t separator) {
  return digitsOf(number, separator, 2);
}

std::u16string decimalToBinary(std::u16string_view number) { return digitsOf(number, u'.', 2); }

}  // namespace kodrel
