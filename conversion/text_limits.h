// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The length limits of the conversions, counted in UTF-16 code units. The
// work and the result of a conversion grow with its text (textToBinary writes
// eight digits per character; the routines towards decimal read every digit
// to find the first significant one), so each routine takes texts up to a
// fixed length and fails with overflow beyond it, before any other work.
//
// A text converts up to 32,766 units, in every notation but decimal, whose
// texts only the 96-bit range limits; the mask commands take a value and a
// mask of up to 32,766 digits each. That is the length the program promises
// its users (README, Limits) and keeps. It is even, so that a hexadecimal
// text at the limit reads as whole characters: 16,383 characters convert to
// hexadecimal and back.
//
// binaryToHex, and so binaryToText, read binary digits in groups of four and
// take the most whole groups that fit within 32,766 units: 8,191 groups, that
// is 32,764 digits, which write at most 8,191 hexadecimal digits.
//
// The limits count the units of the text a routine reads, whatever the
// character set. Character text converts to decimal up to 4,095 units: in
// Windows-1252 its binary text, eight digits a character, must fit the
// 32,766 units, and the other sets keep that count of units.

#include <cstddef>

#include "runtime/failure.h"

namespace kodrel::detail {

inline constexpr std::size_t maxTextLength = 32'766;
inline constexpr std::size_t maxBinaryDigits = 32'764;
inline constexpr std::size_t maxTextToDecimalLength = maxTextLength / 8;

// Fails with overflow when `length` exceeds `limit`.
inline void requireLengthAtMost(std::size_t length, std::size_t limit) {
  if (length > limit) fail(FailureKind::overflow);
}

}  // namespace kodrel::detail
