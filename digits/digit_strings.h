#pragma once

// Exact arithmetic on non-negative integers written as digit strings: text of
// "0".."9" and "A".."F", most significant digit first, in a radix 2..16 passed
// with every call. Leading zeros are allowed and carried into results; neither
// operation removes them. The digit count of every result is the one that
// schoolbook arithmetic on the texts gives: a sum as long as the longer
// operand (one more on a final carry), a product as long as the sum of its
// partial products, a power as long as the chain of products of repeated
// squaring. All three work on the values in large limbs and set that digit
// count apart. The decimal conversions ask powerDigitString for the exact
// decimal digits of 2^k and 16^k.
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

// Digits of a * b, as long as the sum of one partial product per digit of the
// shorter operand (the multiplier; the second operand when lengths are
// equal), each shifted by its position: a non-zero digit's partial product is
// as long as the multiplicand, one digit more when it carries out of the top;
// a zero digit's is the one digit "0". So "012" * "3" is "036", "0000" * "00"
// is "00" and "5" * "100" is "500". Never fails.
std::u16string multiplyDigitStrings(std::u16string_view a, std::u16string_view b, int radix);

// Digits of base^exponent, with the digit count of repeated squaring: with n
// the number of halvings that bring the exponent to 1, the base squared n
// times, then multiplied (as second operand) by base^(2^k) for each set bit k
// of exponent - 2^n, highest first. "007"^2 is "049". Exponent 0 gives "1"
// whatever the base; exponent 1 gives the base unchanged. Never fails for
// exponents 0..32767.
std::u16string powerDigitString(std::u16string_view base, int exponent, int radix);

}  // namespace kodrel
