#pragma once

// Exact arithmetic on non-negative integers written as digit strings: text of
// "0".."9" and "A".."F", most significant digit first, in a radix 2..16 passed
// with every call. Leading zeros are allowed and carried into results; neither
// operation removes them. powerDigitString builds on multiplyDigitStrings,
// which builds on addDigitStrings. The decimal conversions ask
// powerDigitString for the exact decimal digits of 2^k and 16^k.
//
// Preconditions (not checked; the callers guarantee them): every digit is
// below the radix, the radix lies in 2..16, multiplication operands are not
// empty, exponents are not negative.

#include <cstdint>
#include <string>
#include <string_view>

namespace kodrel {

// Digits of a + b. The result has as many digits as the longer operand, one
// more when a carry leaves the top. An empty operand adds nothing; two empty
// operands give the empty text. Never fails.
std::u16string addDigitStrings(std::u16string_view a, std::u16string_view b, int radix);

// Digits of a * b, formed as the sum of one partial product per digit of the
// shorter operand (the first when lengths are equal), each digit value's
// partial product computed once (memo). A zero multiplier digit gives the
// one-digit partial product "0". Leading zeros carry through: "012" * "3" is
// "036". Never fails.
std::u16string multiplyDigitStrings(std::u16string_view a, std::u16string_view b, int radix);

// Digits of base^exponent, by repeated squaring. Exponent 0 gives "1"
// whatever the base; exponent 1 gives the base unchanged. Never fails for
// exponents 0..32767.
std::u16string powerDigitString(std::u16string_view base, int exponent, int radix);

}  // namespace kodrel
