// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The conversion engine. convertValue is the entry point that the form's
// Convert command uses (form/form.h; its mask and NOT commands use
// conversion/bitwise.h): it routes a (from, to) pair of notations to one of
// the twelve routines below and turns any RuntimeFailure raised beneath it
// into OUT_OF_RANGE_TEXT. The routines build on each other only downwards:
// the character/hexadecimal/binary routines compose with the decimal ones,
// the decimal ones ask digits/digit_strings.h for exact powers and count in
// runtime/decimal_value.h, the character routines take their bytes from
// runtime/character_set.h in the character set of the settings, and all read
// and write digits with runtime/value_ops.h. The settings (the character set
// and the decimal separator) come with every call: the engine keeps none.
// The routines are public so that each can be tested alone; they throw
// RuntimeFailure for input they cannot convert.
//
// Length limits (conversion/text_limits.h says why they are what they are):
// texts of up to 32,766 code units in every notation but decimal, which only
// the range limits; binary texts of up to 32,764 digits in binaryToHex and
// binaryToText. They count the units of the text converted, whatever the
// character set: 32,766 characters of text give up to 196,596 hexadecimal
// digits in UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/character_set.h"

namespace kodrel {

// The notations, as indices of the form's value boxes.
enum Representation : std::int32_t { characterText = 0, decimal = 1, hexadecimal = 2, binary = 3 };

inline constexpr std::u16string_view OUT_OF_RANGE_TEXT = u"Hors de la plage";

// How a conversion reads and writes: the character set in which character
// text and bytes meet, and the separator between the whole and the fractional
// digits of a decimal text that is read (no number is written with it).
struct ConversionSettings {
  CharacterSet characterSet = CharacterSet::windows1252;
  char16_t decimalSeparator = u'.';

  friend bool operator==(const ConversionSettings&, const ConversionSettings&) = default;
};

// `text` (in notation `from`) written in notation `to`, with `settings`.
// Equal notations give the text itself; an empty decimal text gives the empty
// text for every target; a notation outside 0..3 gives the empty text; a
// failed conversion, a character set outside the four included, gives
// OUT_OF_RANGE_TEXT. Never throws.
std::u16string convertValue(std::u16string_view text, std::int32_t from, std::int32_t to,
                            const ConversionSettings& settings);

// Character text <-> hexadecimal and binary. Characters are the bytes of
// their character set (runtime/character_set.h): two hexadecimal or eight
// binary digits a byte. Every routine below throws RuntimeFailure and returns
// no partial result; the kinds are named with each. Texts of 32,767 code
// units or more fail with overflow. The forms without a set are Windows-1252.

// Two upper-case hexadecimal digits per byte of the text in `set`; "0" for
// the empty text. A character `set` cannot hold (outside Windows-1252, a lone
// surrogate in UTF-8 and UTF-16) fails with invalidArgument, and so does a
// set outside the four.
std::u16string textToHex(std::u16string_view text, CharacterSet set);
std::u16string textToHex(std::u16string_view text);

// Eight binary digits per byte of the text in `set`; "0" for the empty text.
// Fails as textToHex.
std::u16string textToBinary(std::u16string_view text, CharacterSet set);
std::u16string textToBinary(std::u16string_view text);

// The decimal number whose binary digits are those of the text's bytes in
// `set`, as binaryToDecimal of textToBinary: "AB" is "16706", the empty text
// "0". Fails as textToBinary, then with overflow for 4,096 units or more, in
// every set, or a value above 2^96 - 1.
std::u16string textToDecimal(std::u16string_view text, CharacterSet set);
std::u16string textToDecimal(std::u16string_view text);

// The text of the bytes that the hexadecimal digits (either case) write, two
// a byte, in `set`; an odd count reads as if a "0" stood in front ("100"
// gives the bytes 1 and 0), and in UTF-16 an odd number of bytes as if a zero
// byte stood in front ("41" is U+0041 in UTF-16 BE). The empty text gives the
// empty text. A non-hexadecimal unit fails with typeMismatch; bytes that are
// no text in `set` (runtime/character_set.h, textOfBytes), or a set outside
// the four, with invalidArgument.
std::u16string hexToText(std::u16string_view hex, CharacterSet set);
std::u16string hexToText(std::u16string_view hex);

// Four binary digits per hexadecimal digit, leading zeros kept; the empty
// text gives the empty text. Fails as hexToText.
std::u16string hexToBinary(std::u16string_view hex);

// One upper-case hexadecimal digit per four binary digits, grouped from the
// right ("000100000" gives "020"); "0" for the empty text. Binary texts of
// up to 32,764 digits convert, longer ones fail with overflow; a unit other
// than "0" and "1" fails with typeMismatch.
std::u16string binaryToHex(std::u16string_view binary);

// hexToText of binaryToHex: "101000001" gives the bytes 1 and 0x41, the
// empty text the byte 0. Fails as binaryToHex, then as hexToText.
std::u16string binaryToText(std::u16string_view binary, CharacterSet set);
std::u16string binaryToText(std::u16string_view binary);

// hexToText of decimalToHex: "256" gives the bytes 1 and 0. Fails as
// decimalToHex, then as hexToText.
std::u16string decimalToText(std::u16string_view decimal, CharacterSet set, char16_t separator);
std::u16string decimalToText(std::u16string_view decimal);

// Decimal <-> hexadecimal and binary, over 0..2^96 - 1, exact everywhere.

// The decimal digits of a binary text (no leading zeros, "0" for zero); the
// empty text gives the empty text. Leading zeros do not count against the
// range, only against the length: a text of 32,767 units or more fails with
// overflow. A unit other than "0" and "1" fails with typeMismatch; a value
// above 2^96 - 1 fails with overflow.
std::u16string binaryToDecimal(std::u16string_view binary);

// As binaryToDecimal, for hexadecimal digits of either case.
std::u16string hexToDecimal(std::u16string_view hex);

// The upper-case hexadecimal digits of a whole number 0..2^96 - 1, without
// leading zeros ("0" for zero). The text is read as DecimalValue::parseWhole
// reads it (spaces around it, "+" or "-", `separator` before a fraction), and
// fails as that does: typeMismatch for text that is not a number, empty text
// included, overflow above 2^96 - 1. A negative value fails with overflow,
// one with a non-zero fractional part with typeMismatch; "-0" and "5.0" are
// fine. The forms without a separator read ".".
std::u16string decimalToHex(std::u16string_view decimal, char16_t separator);
std::u16string decimalToHex(std::u16string_view decimal);

// As decimalToHex, in binary digits.
std::u16string decimalToBinary(std::u16string_view decimal, char16_t separator);
std::u16string decimalToBinary(std::u16string_view decimal);

}  // namespace kodrel

#include "conversion/bitwise.h"
