// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the digit-string operations in radixes 2 to 16 against unsigned
// 128-bit arithmetic: where the operands and the exact result fit, the
// result must stand for the same number; always, its digits must be valid
// digits of the radix, and the lengths must follow the rules on leading
// zeros and carries.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "digits/digit_strings.h"
#include "fuzz/fuzz_support.h"
#include "runtime/value_ops.h"

namespace {

using kodrel::fuzz::digitsValue;
using kodrel::fuzz::digitValue;
using kodrel::fuzz::require;
using kodrel::fuzz::u128;

bool hasLeadingZero(std::u16string_view digits) { return digits.size() > 1 && digits[0] == u'0'; }

void checkDigits(std::u16string_view result, int radix, const char* what) {
  for (char16_t digit : result) require(digitValue(digit) < radix, what);
}

std::u16string consumeDigits(FuzzedDataProvider& input, int radix, std::size_t longest) {
  const auto length = input.ConsumeIntegralInRange<std::size_t>(0, longest);
  std::u16string digits;
  for (std::size_t i = 0; i < length && input.remaining_bytes() > 0; ++i)
    digits.push_back(kodrel::hexDigitChar(input.ConsumeIntegral<std::uint8_t>() % radix));
  return digits;
}

void checkAdd(std::u16string_view a, std::u16string_view b, int radix) {
  const auto sum = kodrel::addDigitStrings(a, b, radix);
  checkDigits(sum, radix, "addDigitStrings: digits of the radix");
  const std::size_t longer = a.size() > b.size() ? a.size() : b.size();
  require(sum.size() == longer || (sum.size() == longer + 1 && sum[0] == u'1'),
          "addDigitStrings: as long as the longer operand, or one carry digit more");
  const auto x = digitsValue(a, radix);
  const auto y = digitsValue(b, radix);
  u128 exact = 0;
  if (!x || !y || __builtin_add_overflow(*x, *y, &exact)) return;
  require(digitsValue(sum, radix) == exact, "addDigitStrings: value of the sum");
  const auto top = digitsValue(u"1" + std::u16string(longer, u'0'), radix);
  require((sum.size() > longer) == (top && exact >= *top),
          "addDigitStrings: a top digit exactly when a carry leaves the top");
}

void checkMultiply(std::u16string_view a, std::u16string_view b, int radix) {
  if (a.empty() || b.empty()) return;
  const auto product = kodrel::multiplyDigitStrings(a, b, radix);
  checkDigits(product, radix, "multiplyDigitStrings: digits of the radix");
  require(!product.empty(), "multiplyDigitStrings: at least one digit");
  if (!hasLeadingZero(a) && !hasLeadingZero(b))
    require(!hasLeadingZero(product),
            "multiplyDigitStrings: no leading zero from operands without");
  const auto x = digitsValue(a, radix);
  const auto y = digitsValue(b, radix);
  u128 exact = 0;
  if (!x || !y || __builtin_mul_overflow(*x, *y, &exact)) return;
  require(digitsValue(product, radix) == exact, "multiplyDigitStrings: value of the product");
}

void checkPower(std::u16string_view base, int exponent, int radix) {
  if (base.empty() && exponent > 0) return;
  const auto power = kodrel::powerDigitString(base, exponent, radix);
  checkDigits(power, radix, "powerDigitString: digits of the radix");
  if (exponent == 0) require(power == u"1", "powerDigitString: exponent 0 gives 1");
  if (exponent == 1) require(power == base, "powerDigitString: exponent 1 gives the base");
  if (exponent > 1 && !hasLeadingZero(base))
    require(!hasLeadingZero(power), "powerDigitString: no leading zero from a base without");
  const auto x = digitsValue(base, radix);
  if (!x) return;
  u128 exact = 1;
  for (int i = 0; i < exponent; ++i)
    if (__builtin_mul_overflow(exact, *x, &exact)) return;
  require(digitsValue(power, radix) == exact, "powerDigitString: value of the power");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int radix = input.ConsumeIntegralInRange(2, 16);
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: {
      const auto a = consumeDigits(input, radix, 200);
      checkAdd(a, consumeDigits(input, radix, 200), radix);
      break;
    }
    case 1: {
      const auto a = consumeDigits(input, radix, 80);
      checkMultiply(a, consumeDigits(input, radix, 80), radix);
      break;
    }
    default: {
      const int exponent = input.ConsumeIntegralInRange(0, 130);
      checkPower(consumeDigits(input, radix, 6), exponent, radix);
      break;
    }
  }
  return 0;
}
