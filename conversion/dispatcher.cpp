// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/conversions.h"
#include "runtime/failure.h"

namespace kodrel {
namespace {

bool isNotation(std::int32_t value) { return value >= 0 && value < 4; }

// The routine of a pair of different notations, with the settings it reads.
std::u16string route(std::u16string_view text, std::int32_t from, std::int32_t to,
                     const ConversionSettings& settings) {
  const CharacterSet set = settings.characterSet;
  const char16_t separator = settings.decimalSeparator;
  switch (from * 4 + to) {
    case characterText * 4 + decimal:
      return textToDecimal(text, set);
    case characterText * 4 + hexadecimal:
      return textToHex(text, set);
    case characterText * 4 + binary:
      return textToBinary(text, set);
    case decimal * 4 + characterText:
      return decimalToText(text, set, separator);
    case decimal * 4 + hexadecimal:
      return decimalToHex(text, separator);
    case decimal * 4 + binary:
      return decimalToBinary(text, separator);
    case hexadecimal * 4 + characterText:
      return hexToText(text, set);
    case hexadecimal * 4 + decimal:
      return hexToDecimal(text);
    case hexadecimal * 4 + binary:
      return hexToBinary(text);
    case binary * 4 + characterText:
      return binaryToText(text, set);
    case binary * 4 + decimal:
      return binaryToDecimal(text);
    default:
      return binaryToHex(text);
  }
}

}  // namespace

std::u16string convertValue(std::u16string_view text, std::int32_t from, std::int32_t to,
                            const ConversionSettings& settings) {
  if (from == to) return std::u16string(text);
  if (from == decimal && text.empty()) return {};
  if (!isNotation(from) || !isNotation(to)) return {};
  try {
    return route(text, from, to, settings);
  } catch (const RuntimeFailure&) {
    return std::u16string(OUT_OF_RANGE_TEXT);
  }
}

}  // namespace kodrel
