// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Characters and their bytes in Windows-1252, the character set in which the
// character conversions take one byte per character. The five bytes the set
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control
// characters U+0081, U+008D, U+008F, U+0090 and U+009D, so that every byte
// has exactly one character and the 256 characters of the set one byte each.
// Both directions fail by throwing RuntimeFailure (runtime/failure.h) with
// invalidArgument.

#include <array>
#include <cstdint>

namespace kodrel {

namespace detail {
// The look-up behind ansiCode. The high byte of a code unit picks one of six
// tables through tableOfHighByte, its low byte the entry: the character's
// byte, or -1 when the unit is not a character of the set. Table 0 holds -1
// throughout and serves every high byte that has no character of the set.
extern const std::array<std::uint8_t, 256> tableOfHighByte;
extern const std::array<std::array<std::int16_t, 256>, 6> bytesOfCodeUnit;
[[noreturn]] void refuseCharacter();
char16_t upperHalfCharacter(std::int32_t code);
}  // namespace detail

// The byte of a character. Fails with invalidArgument for a code unit that is
// not one of the 256 characters: U+0080..U+009F other than the five above,
// and anything above U+00FF that the set does not hold (it holds 27 such
// characters, "€", "œ" and "’" among them), surrogates included.
// Inline, with the ranges where the set agrees with Latin-1 read without a
// look-up: the character conversions call it once per character of texts up
// to 32,766 characters long.
inline std::uint8_t ansiCode(char16_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<std::uint8_t>(character);
  }
  const std::int16_t code =
      detail::bytesOfCodeUnit[detail::tableOfHighByte[character >> 8]][character & 0xFFu];
  if (code < 0) detail::refuseCharacter();
  return static_cast<std::uint8_t>(code);
}

// The character of a byte, so that ansiCode(ansiChar(b)) is b for every byte.
// Fails with invalidArgument for a code outside 0..255. Inline for 0..127,
// where the set agrees with ASCII.
inline char16_t ansiChar(std::int32_t code) {
  if (code >= 0 && code < 0x80) return static_cast<char16_t>(code);
  return detail::upperHalfCharacter(code);
}

}  // namespace kodrel
