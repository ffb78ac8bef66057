// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exact arithmetic on non-negative integers written as digit strings: text of
// "0".."9" and "A".."F", most significant digit first, in a radix 2..16 passed
// with every call. Leading zeros are allowed and carried into results; neither
// operation removes them. All three operations work digit by digit on the
// digit values, least significant first. The sum carries from digit to digit.
// The product keeps a memo of one partial product per distinct digit value of
// the multiplier, each formed once, and sums the shifted partial products
// column by column before carrying. The power squares the base into a table
// and multiplies table entries together. The digit count of every result is
// the one that schoolbook arithmetic on the texts gives. Results are written
// with hexDigitChars (runtime/value_ops.h). The decimal conversions ask
// powerDigitString for the exact decimal digits of 2^k and 16^k.
//
// Preconditions (not checked; the callers guarantee them): every digit is
// below the radix, the radix lies in 2..16, multiplication operands are not
// empty and shorter than 2^27 digits, exponents are not negative.

#include <cstdint>
#include <string>
#include <string_view>

namespace kodrel {

// Digits of a + b. The result has as many digits as the longer operand, one
// more when a carry leaves the top. An empty operand adds nothing; two empty
// operands give the empty text. Never fails.
std::u16string addDigitStrings(std::u16string_view a, std::u16string_view b, int radix);

// Digits of a * b, as long as the sum of one partial product per digit of the
// shorter operand (the multiplier; the second operand when lengths are
// equal), each shifted by its position: a non-zero digit d's partial product
// is d times the multiplicand, as long as the multiplicand, one digit more
// when it carries out of the top, and is formed once per distinct d; a zero
// digit's is the one digit "0". So "012" * "3" is "036", "0000" * "00" is
// "00" and "5" * "100" is "500". Never fails.
std::u16string multiplyDigitStrings(std::u16string_view a, std::u16string_view b, int radix);

// Digits of base^exponent, with the digit count of repeated squaring: with n
// the number of halvings that bring the exponent to 1, the base squared n
// times, then multiplied (as second operand) by base^(2^k) for each set bit k
// of exponent - 2^n, highest first. "007"^2 is "049". Exponent 0 gives "1"
// whatever the base; exponent 1 gives the base unchanged. Never fails for
// exponents 0..32767.
std::u16string powerDigitString(std::u16string_view base, int exponent, int radix);

}  // namespace kodrel
