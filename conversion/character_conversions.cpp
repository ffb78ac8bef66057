// SPDX-License-Identifier: GPL-3.0-or-later
// Character text, hexadecimal and binary: each byte of the text in its
// character set is two hexadecimal digits or eight binary digits, most
// significant first. Windows-1252, one byte a character, is read and written
// character by character; the other sets go through the text's bytes
// (runtime/character_set.h). Results are sized up front and filled from the
// left.

#include <array>
#include <cstdint>
#include <vector>

#include "conversion/conversions.h"
#include "conversion/text_limits.h"
#include "runtime/character_set.h"
#include "runtime/value_ops.h"
#include "runtime/windows1252.h"

namespace kodrel {
namespace {

// The eight binary digits of every byte.
constexpr auto byteBits = [] {
  std::array<std::array<char16_t, 8>, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (unsigned bit = 0; bit < 8; ++bit)
      table[byte][bit] = (byte >> (7 - bit)) & 1u ? u'1' : u'0';
  }
  return table;
}();

// The two hexadecimal digits of every byte.
constexpr auto byteHex = [] {
  std::array<std::array<char16_t, 2>, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte)
    table[byte] = {hexDigitChars[byte >> 4], hexDigitChars[byte & 0xFu]};
  return table;
}();

char16_t* appendBits(char16_t* out, unsigned value, unsigned count) {
  const std::array<char16_t, 8>& bits = byteBits[value];
  for (unsigned i = 8 - count; i < 8; ++i) *out++ = bits[i];
  return out;
}

std::u16string hexOfBytes(const std::vector<std::uint8_t>& bytes) {
  std::u16string hex(2 * bytes.size(), u'0');
  char16_t* out = hex.data();
  for (std::uint8_t byte : bytes) {
    out[0] = byteHex[byte][0];
    out[1] = byteHex[byte][1];
    out += 2;
  }
  return hex;
}

// The bytes of hexadecimal digits, an odd count read as if a "0" stood in
// front.
std::vector<std::uint8_t> bytesOfHex(std::u16string_view hex) {
  std::vector<std::uint8_t> bytes((hex.size() + 1) / 2);
  std::uint8_t* out = bytes.data();
  std::size_t i = 0;
  if (hex.size() % 2 != 0) {
    *out++ = static_cast<std::uint8_t>(hexDigitValue(hex[0]));
    i = 1;
  }
  for (; i < hex.size(); i += 2)
    *out++ = static_cast<std::uint8_t>(hexDigitValue(hex[i]) * 16 + hexDigitValue(hex[i + 1]));
  return bytes;
}

}  // namespace

std::u16string textToHex(std::u16string_view text, CharacterSet set) {
  if (set != CharacterSet::windows1252) {
    detail::requireLengthAtMost(text.size(), detail::maxTextLength);
    return text.empty() ? u"0" : hexOfBytes(bytesOfText(text, set));
  }
  return textToHex(text);
}

std::u16string textToHex(std::u16string_view text) {
  detail::requireLengthAtMost(text.size(), detail::maxTextLength);
  if (text.empty()) return u"0";
  std::u16string hex(2 * text.size(), u'0');
  char16_t* out = hex.data();
  for (char16_t character : text) {
    const std::array<char16_t, 2>& digits = byteHex[ansiCode(character)];
    out[0] = digits[0];
    out[1] = digits[1];
    out += 2;
  }
  return hex;
}

std::u16string textToBinary(std::u16string_view text, CharacterSet set) {
  if (set == CharacterSet::windows1252) return textToBinary(text);
  detail::requireLengthAtMost(text.size(), detail::maxTextLength);
  if (text.empty()) return u"0";
  const std::vector<std::uint8_t> bytes = bytesOfText(text, set);
  std::u16string binary(8 * bytes.size(), u'0');
  char16_t* out = binary.data();
  for (std::uint8_t byte : bytes) out = appendBits(out, byte, 8);
  return binary;
}

std::u16string textToBinary(std::u16string_view text) {
  detail::requireLengthAtMost(text.size(), detail::maxTextLength);
  if (text.empty()) return u"0";
  std::u16string binary(8 * text.size(), u'0');
  char16_t* out = binary.data();
  for (char16_t character : text) out = appendBits(out, ansiCode(character), 8);
  return binary;
}

std::u16string hexToText(std::u16string_view hex, CharacterSet set) {
  if (set == CharacterSet::windows1252) return hexToText(hex);
  detail::requireLengthAtMost(hex.size(), detail::maxTextLength);
  return textOfBytes(bytesOfHex(hex), set);
}

std::u16string hexToText(std::u16string_view hex) {
  detail::requireLengthAtMost(hex.size(), detail::maxTextLength);
  std::u16string text((hex.size() + 1) / 2, u'\0');
  char16_t* out = text.data();
  std::size_t i = 0;
  // An odd count of digits reads as if a "0" stood in front.
  if (hex.size() % 2 != 0) {
    *out++ = ansiChar(hexDigitValue(hex[0]));
    i = 1;
  }
  for (; i < hex.size(); i += 2) {
    *out++ = ansiChar(hexDigitValue(hex[i]) * 16 + hexDigitValue(hex[i + 1]));
  }
  return text;
}

std::u16string hexToBinary(std::u16string_view hex) {
  detail::requireLengthAtMost(hex.size(), detail::maxTextLength);
  std::u16string binary(4 * hex.size(), u'0');
  char16_t* out = binary.data();
  for (char16_t digit : hex) out = appendBits(out, static_cast<unsigned>(hexDigitValue(digit)), 4);
  return binary;
}

std::u16string binaryToHex(std::u16string_view binary) {
  detail::requireLengthAtMost(binary.size(), detail::maxBinaryDigits);
  if (binary.empty()) return u"0";
  // Groups of four are counted from the right; the first group takes what
  // is left over at the left.
  std::u16string hex((binary.size() + 3) / 4, u'0');
  std::size_t groupEnd = binary.size() % 4 == 0 ? 4 : binary.size() % 4;
  char16_t* out = hex.data();
  unsigned value = 0;
  for (std::size_t i = 0; i < binary.size(); ++i) {
    value = value * 2 + static_cast<unsigned>(binaryDigitValue(binary[i]));
    if (i + 1 == groupEnd) {
      *out++ = hexDigitChars[value];
      value = 0;
      groupEnd += 4;
    }
  }
  return hex;
}

std::u16string binaryToText(std::u16string_view binary, CharacterSet set) {
  return hexToText(binaryToHex(binary), set);
}

std::u16string binaryToText(std::u16string_view binary) { return hexToText(binaryToHex(binary)); }

std::u16string textToDecimal(std::u16string_view text, CharacterSet set) {
  if (set == CharacterSet::windows1252) return textToDecimal(text);
  // The limit of Windows-1252, whose binary text must fit the length limit,
  // counted in units in every set.
  detail::requireLengthAtMost(text.size(), detail::maxTextToDecimalLength);
  return hexToDecimal(textToHex(text, set));
}

std::u16string textToDecimal(std::u16string_view text) {
  return binaryToDecimal(textToBinary(text));
}

std::u16string decimalToText(std::u16string_view number, CharacterSet set, char16_t separator) {
  return hexToText(decimalToHex(number, separator), set);
}

std::u16string decimalToText(std::u16string_view number) { return hexToText(decimalToHex(number)); }

}  // namespace kodrel
