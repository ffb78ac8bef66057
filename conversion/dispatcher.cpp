// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "conversion/conversions.h"
#include "runtime/failure.h"

namespace kodrel {
namespace {

using Routine = std::u16string (*)(std::u16string_view);

// Row: the source notation; column: the target. The diagonal is never used.
constexpr std::array<std::array<Routine, 4>, 4> routes = {{
    {nullptr, textToDecimal, textToHex, textToBinary},
    {decimalToText, nullptr, decimalToHex, decimalToBinary},
    {hexToText, hexToDecimal, nullptr, hexToBinary},
    {binaryToText, binaryToDecimal, binaryToHex, nullptr},
}};

bool isNotation(std::int32_t value) { return value >= 0 && value < 4; }

}  // namespace

std::u16string convertValue(std::u16string_view text, std::int32_t from, std::int32_t to) {
  if (from == to) return std::u16string(text);
  if (from == decimal && text.empty()) return {};
  if (!isNotation(from) || !isNotation(to)) return {};
  try {
    return routes[from][to](text);
  } catch (const RuntimeFailure&) {
    return std::u16string(OUT_OF_RANGE_TEXT);
  }
}

}  // namespace kodrel
