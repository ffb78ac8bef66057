#pragma once

// The text and number operations the conversions are built from: hexadecimal
// digits in and out, character codes in the Windows-1252 code page, rounding
// and checked narrowing to the 16-bit counters the conversions use, and the
// few text operations they need. Each operation either returns its result or
// throws RuntimeFailure (runtime/failure.h) with the kind named below.

#include <array>
#include <cstdint>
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

namespace detail {
// Byte of every UTF-16 code unit, or -1 where the code page has none: the
// table of page pageOfCodeUnit[unit >> 8] at unit & 0xFF. Page 0 refuses
// every unit.
extern const std::array<std::uint8_t, 256> pageOfCodeUnit;
extern const std::array<std::array<std::int16_t, 256>, 6> bytesOfCodeUnit;
[[noreturn]] void refuseCharacter();
char16_t upperHalfCharacter(std::int32_t code);
}  // namespace detail

// Byte of a character in Windows-1252. The five bytes that code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081, U+008D, U+008F,
// U+0090 and U+009D, so each byte has exactly one character. Fails with
// invalidArgument for a character the code page cannot represent (anything
// else above U+00FF, lone surrogates included, and U+0080..U+009F other than
// those five). Inline, with the ranges where the code page agrees with
// Latin-1 read without a look-up: the character conversions call it once per
// character of texts up to 32,766 characters long.
inline std::uint8_t ansiCode(char16_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<std::uint8_t>(character);
  }
  const std::int16_t code =
      detail::bytesOfCodeUnit[detail::pageOfCodeUnit[character >> 8]][character & 0xFFu];
  if (code < 0) detail::refuseCharacter();
  return static_cast<std::uint8_t>(code);
}

// Character of a Windows-1252 byte. Fails with invalidArgument outside
// 0..255. Inline for the ASCII half, where the code page agrees with it.
inline char16_t ansiChar(std::int32_t code) {
  if (code >= 0 && code < 0x80) return static_cast<char16_t>(code);
  return detail::upperHalfCharacter(code);
}

// Text operations on UTF-16 code units.
std::u16string_view trimLeadingSpaces(std::u16string_view text) noexcept;
std::u16string_view trimSpaces(std::u16string_view text) noexcept;
// Upper-cases unit by unit (ASCII and Latin letters with a one-unit upper
// case); the length never changes.
std::u16string upperCase(std::u16string_view text);

// True exactly when the text holds a code unit other than "0".."9" and
// "A".."F" (case-sensitive): the test that refuses a mask.
bool holdsNonHexDigit(std::u16string_view text) noexcept;

}  // namespace kodrel
