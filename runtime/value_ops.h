// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text and number operations on values that the engine is built from:
// hexadecimal and binary digits to their values and back, and the few
// operations on UTF-16 text that reading a value needs (trimming spaces,
// upper-casing, the mask's digit test). The conversions read and write every
// digit here, digit strings (digits/) write theirs with hexDigitChars, and
// DecimalValue trims its text with trimSpaces. An operation that can fail
// throws RuntimeFailure (runtime/failure.h) with the kind named below. Bytes
// of characters are in runtime/character_set.h and runtime/windows1252.h,
// decimal numbers in runtime/decimal_value.h.

#include <string>
#include <string_view>

#include "runtime/failure.h"

namespace kodrel {

// The sixteen digit characters, upper case: hexDigitChars[v] writes the
// value v.
inline constexpr std::u16string_view hexDigitChars = u"0123456789ABCDEF";

// Value 0..15 of one hexadecimal digit, "0".."9", "A".."F" or "a".."f".
// Fails with typeMismatch for any other code unit.
int hexDigitValue(char16_t digit);

// Value 0 or 1 of one binary digit. Fails with typeMismatch for any other
// code unit.
inline int binaryDigitValue(char16_t digit) {
  if (digit != u'0' && digit != u'1') fail(FailureKind::typeMismatch);
  return digit - u'0';
}

// The single upper-case hexadecimal digit for 0..15. Fails with
// invalidArgument outside that range.
char16_t hexDigitChar(int value);

// The text without the spaces in front of it, or around it. Only U+0020
// counts as a space; tabs and other blanks stay.
std::u16string_view trimLeadingSpaces(std::u16string_view text) noexcept;
std::u16string_view trimSpaces(std::u16string_view text) noexcept;

// Upper-cases the ASCII letters "a".."z"; every other unit stays as it is. No
// other letter's upper case is a hexadecimal digit, so the mask's digit test
// needs no more.
std::u16string upperCase(std::u16string_view text);

// True exactly when the text holds a code unit other than "0".."9" and
// "A".."F" (case-sensitive): the test that refuses a mask.
bool holdsNonHexDigit(std::u16string_view text) noexcept;

}  // namespace kodrel
