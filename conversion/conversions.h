#pragma once

// The conversion engine. convertValue is the one entry point the window's
// Convert command uses: it routes a (from, to) pair of notations to one of
// the twelve routines below and turns any RuntimeFailure raised beneath it
// into OUT_OF_RANGE_TEXT. The routines build on each other only downwards:
// the character/hexadecimal/binary routines compose with the decimal ones,
// the decimal ones ask digits/digit_strings.h for exact powers and count in
// runtime/decimal_value.h, and everything uses runtime/value_ops.h.
// The routines are public so that each can be tested alone; they throw
// RuntimeFailure for input they cannot convert.
//
// Length limits follow the 16-bit counters of the notations: texts of up to
// 32,766 code units, binary texts of up to 32,764 digits in binaryToHex and
// binaryToText.

#include <cstdint>
#include <string>
#include <string_view>

namespace kodrel {

// The notations, as indices of the window's value boxes.
enum Representation : std::int32_t { characterText = 0, decimal = 1, hexadecimal = 2, binary = 3 };

inline constexpr std::u16string_view OUT_OF_RANGE_TEXT = u"Hors de la plage";

// `text` (in notation `from`) written in notation `to`. Equal notations give
// the text itself; an empty decimal text gives the empty text for every
// target; a notation outside 0..3 gives the empty text; a failed conversion
// gives OUT_OF_RANGE_TEXT. Never throws.
std::u16string convertValue(std::u16string_view text, std::int32_t from, std::int32_t to);

// Character text <-> hexadecimal and binary. Characters are Windows-1252
// bytes: two hexadecimal or eight binary digits each.
std::u16string textToHex(std::u16string_view text);
std::u16string textToBinary(std::u16string_view text);
std::u16string textToDecimal(std::u16string_view text);
std::u16string hexToText(std::u16string_view hex);
std::u16string hexToBinary(std::u16string_view hex);
std::u16string binaryToHex(std::u16string_view binary);
std::u16string binaryToText(std::u16string_view binary);
std::u16string decimalToText(std::u16string_view decimal);

// Decimal <-> hexadecimal and binary, over 0..2^96 - 1.
std::u16string binaryToDecimal(std::u16string_view binary);
std::u16string hexToDecimal(std::u16string_view hex);
std::u16string decimalToHex(std::u16string_view decimal);
std::u16string decimalToBinary(std::u16string_view decimal);

}  // namespace kodrel

#include "conversion/bitwise.h"
