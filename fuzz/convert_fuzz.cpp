// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes convertValue on the pairs of notations from -1 to 4 and checks
// each result against a model of the notations: the number a text stands for
// (or that it stands for none), the form of each notation's text, the length
// limits of the conversions and the 96-bit range of the decimal notation.
// Every result that is a value is converted back to its source notation and
// checked the same way, so a round trip must give the same number.
//
// Input: the first byte picks the pair (from, to) among the 36 and the
// decimal separator ("." or ","); the second chooses how the rest becomes
// text (bit 0: one unit per byte or byte pairs; bits 1-4 all set: the text
// is stretched to a length of 32,762 + bits 5-7, around the 32,766 limit, by
// repeating its last unit).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/conversions.h"
#include "fuzz/fuzz_support.h"
#include "runtime/decimal_value.h"
#include "runtime/windows1252.h"

namespace {

using kodrel::fuzz::hexValue;
using kodrel::fuzz::printUnits;

// The settings of the input being checked.
kodrel::ConversionSettings settings;

// A number as binary digits without leading zeros; zero is the empty text.
using Bits = std::string;

constexpr std::size_t kLongestText = 32766;
constexpr std::size_t kLongestBinaryGrouping = 32764;
constexpr std::size_t kDecimalBits = 96;

void appendBits(Bits& bits, std::uint64_t value, int count) {
  for (int i = count - 1; i >= 0; --i) bits.push_back((value >> i) & 1 ? '1' : '0');
}

Bits withoutLeadingZeros(const Bits& bits) {
  const auto first = bits.find('1');
  return first == Bits::npos ? Bits() : bits.substr(first);
}

// A number below 2^96 as bits.
Bits bitsOf(kodrel::fuzz::u128 value) {
  Bits bits;
  appendBits(bits, static_cast<std::uint64_t>(value >> 64), 32);
  appendBits(bits, static_cast<std::uint64_t>(value), 64);
  return withoutLeadingZeros(bits);
}

// Byte of a character in Windows-1252, from the code page's own table (the
// five bytes it leaves undefined stand for U+0081, U+008D, U+008F, U+0090
// and U+009D); nothing for a character outside it. Checks that the engine's
// ansiCode agrees.
std::optional<std::uint8_t> windows1252Code(char16_t unit) {
  static constexpr char16_t kHighHalf[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::optional<std::uint8_t> code;
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) code = static_cast<std::uint8_t>(unit);
  for (int i = 0; i < 32 && !code; ++i)
    if (kHighHalf[i] == unit) code = static_cast<std::uint8_t>(0x80 + i);
  std::optional<std::uint8_t> engine;
  try {
    engine = kodrel::ansiCode(unit);
  } catch (const kodrel::RuntimeFailure&) {
  }
  if (engine != code) {
    printUnits("character", std::u16string_view(&unit, 1));
    kodrel::fuzz::failCheck("ansiCode agrees with the Windows-1252 table");
  }
  if (code) kodrel::fuzz::require(kodrel::ansiChar(*code) == unit, "ansiChar(ansiCode(c)) is c");
  return code;
}

// The number a decimal text stands for, read from its digits (not through
// DecimalValue, whose rounding could hide a fraction): spaces around, an
// optional sign, digits and an optional fraction after the engine's
// separator. Nothing for a negative value, a non-zero fraction or a value
// above 2^96 - 1. Text of another form may still be a number the engine
// accepts (group separators, exponents...): then DecimalValue says which.
std::optional<Bits> decimalValueOf(std::u16string_view text) {
  const auto parts = kodrel::fuzz::plainDecimal(text, settings.decimalSeparator);
  if (!parts) {
    try {
      const auto value = kodrel::DecimalValue::parse(text, settings.decimalSeparator);
      if (value.isNegative() || !value.isInteger()) return std::nullopt;
      const auto coefficient = value.integerPart().coefficient();
      return bitsOf((kodrel::fuzz::u128{coefficient.high()} << 64) | coefficient.low());
    } catch (const kodrel::RuntimeFailure&) {
      return std::nullopt;
    }
  }
  if (parts->fraction.find_first_not_of(u'0') != std::u16string_view::npos) return std::nullopt;
  const auto value = kodrel::fuzz::digitsValue(parts->whole, 10);
  if (!value || *value > kodrel::fuzz::kLargest96 || (parts->negative && *value != 0))
    return std::nullopt;
  return bitsOf(*value);
}

// The number `text` stands for in `notation`, or nothing when it is not a
// text of that notation. The empty text stands for zero.
std::optional<Bits> valueOf(std::u16string_view text, int notation) {
  Bits bits;
  switch (notation) {
    case kodrel::characterText:
      for (char16_t unit : text) {
        const auto code = windows1252Code(unit);
        if (!code) return std::nullopt;
        appendBits(bits, *code, 8);
      }
      break;
    case kodrel::decimal:
      return decimalValueOf(text);
    case kodrel::hexadecimal:
      for (char16_t unit : text) {
        const int digit = hexValue(unit);
        if (digit < 0) return std::nullopt;
        appendBits(bits, static_cast<std::uint64_t>(digit), 4);
      }
      break;
    case kodrel::binary:
      for (char16_t unit : text) {
        if (unit != u'0' && unit != u'1') return std::nullopt;
        bits.push_back(static_cast<char>(unit));
      }
      break;
    default:
      return std::nullopt;
  }
  return withoutLeadingZeros(bits);
}

// Source lengths up to `accepted` convert; lengths above `refused` fail;
// between the two either is right (the character-to-decimal conversion runs
// through a binary text eight times as long, whose own limit the routine
// need not share).
struct LengthLimits {
  std::size_t accepted;
  std::size_t refused;
};

LengthLimits lengthLimits(int from, int to) {
  if (from == kodrel::characterText && to == kodrel::decimal)
    return {kLongestText / 8, kLongestText};
  if (from == kodrel::binary && to != kodrel::decimal)
    return {kLongestBinaryGrouping, kLongestBinaryGrouping};
  if (from == kodrel::decimal) return {kLongestText, SIZE_MAX};
  return {kLongestText, kLongestText};
}

// What an empty source text gives for each pair of different notations.
std::u16string resultForEmpty(int from, int to) {
  if (from == kodrel::characterText) return u"0";
  if (from == kodrel::binary && to == kodrel::characterText) return std::u16string(1, u'\0');
  if (from == kodrel::binary && to == kodrel::hexadecimal) return u"0";
  return u"";
}

bool onlyUnits(std::u16string_view text, std::u16string_view allowed) {
  return text.find_first_not_of(allowed) == std::u16string_view::npos;
}

bool hasLeadingZero(std::u16string_view text) { return text.size() > 1 && text[0] == u'0'; }

// What is wrong with the form of `result`, a value of notation `to`
// converted from a source text of `length` units in notation `from`; nullptr
// when nothing is.
const char* formFault(std::u16string_view result, int from, int to, std::size_t length) {
  switch (to) {
    case kodrel::decimal:
      if (!onlyUnits(result, u"0123456789") || hasLeadingZero(result))
        return "decimal result: digits without leading zeros";
      break;
    case kodrel::hexadecimal:
      if (!onlyUnits(result, u"0123456789ABCDEF")) return "hexadecimal result: upper-case digits";
      if (from == kodrel::decimal && hasLeadingZero(result))
        return "hexadecimal from decimal: no leading zeros";
      if (from == kodrel::characterText && result.size() != 2 * length)
        return "text to hexadecimal: two digits per character";
      if (from == kodrel::binary && result.size() != (length + 3) / 4)
        return "binary to hexadecimal: one digit per group of four";
      break;
    case kodrel::binary:
      if (!onlyUnits(result, u"01")) return "binary result: 0 and 1 only";
      if (from == kodrel::decimal && hasLeadingZero(result))
        return "binary from decimal: no leading zeros";
      if (from == kodrel::characterText && result.size() != 8 * length)
        return "text to binary: eight digits per character";
      if (from == kodrel::hexadecimal && result.size() != 4 * length)
        return "hexadecimal to binary: four digits per digit";
      break;
    case kodrel::characterText:
      if (from == kodrel::hexadecimal && result.size() != (length + 1) / 2)
        return "hexadecimal to text: one character per two digits";
      if (from == kodrel::binary && result.size() != ((length + 3) / 4 + 1) / 2)
        return "binary to text: one character per eight digits";
      if (from == kodrel::decimal && result.size() > 1 && result[0] == u'\0')
        return "decimal to text: no leading character of code 0";
      break;
  }
  return nullptr;
}

// Converts `text` from `from` to `to` and checks the result; with
// `roundTrip`, converts a value result back and checks that too.
void checkPair(std::u16string_view text, int from, int to, bool roundTrip) {
  std::u16string result;
  auto fail = [&](const char* what) {
    std::fprintf(stderr, "convertValue(text, %d, %d): %s\n", from, to, what);
    printUnits("text", text);
    printUnits("result", result);
    kodrel::fuzz::failCheck(what);
  };
  try {
    result = kodrel::convertValue(text, from, to, settings);
  } catch (...) {
    fail("convertValue never throws");
  }
  auto known = [](int notation) { return notation >= 0 && notation <= 3; };
  if (from == to) {
    if (result != text) fail("equal notations give the text itself");
    return;
  }
  if (!known(from) || !known(to) || (from == kodrel::decimal && text.empty())) {
    if (!result.empty()) fail("gives the empty text");
    return;
  }
  if (text.empty()) {
    if (result != resultForEmpty(from, to)) fail("result for the empty text");
    return;
  }
  const auto value = valueOf(text, from);
  const auto limits = lengthLimits(from, to);
  const bool inRange = value && (to != kodrel::decimal || value->size() <= kDecimalBits);
  if (!inRange || text.size() > limits.refused) {
    if (result != kodrel::OUT_OF_RANGE_TEXT) fail("expected \"Hors de la plage\"");
    return;
  }
  if (result == kodrel::OUT_OF_RANGE_TEXT) {
    if (text.size() <= limits.accepted) fail("a value in range gave \"Hors de la plage\"");
    return;
  }
  if (const char* fault = formFault(result, from, to, text.size())) fail(fault);
  if (valueOf(result, to) != value) fail("result stands for another number");
  if (roundTrip) checkPair(result, to, from, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int from = data[0] % 6 - 1;
  const int to = data[0] / 6 % 6 - 1;
  settings.decimalSeparator = data[0] / 36 % 2 == 0 ? u'.' : u',';
  const std::uint8_t mode = data[1];
  std::u16string text = kodrel::fuzz::unitsFromBytes(data + 2, size - 2, mode & 1);
  if ((mode & 0x1E) == 0x1E && !text.empty()) {
    const std::size_t length = kLongestText - 4 + (mode >> 5);
    text.resize(length, text.back());
  }
  checkPair(text, from, to, true);
  return 0;
}
