// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes convertValue on the pairs of notations from -1 to 4 and checks
// each result against a model of the notations: the number a text stands for
// (or that it stands for none), the form of each notation's text, the length
// limits of the conversions and the 96-bit range of the decimal notation.
// Every result that is a value is converted back to its source notation and
// checked the same way, so a round trip must give the same number. The
// character sets are modelled by their definitions, written apart from the
// engine: a text's bytes, and the one text that bytes spell, or none.
//
// Input: the first byte picks the pair (from, to) among the 36 (its value
// modulo 36), the decimal separator ("." or ",": bit 0 of its value / 36) and
// the character set (its value / 72: Windows-1252 below 72, as in every seed,
// then UTF-8, UTF-16 BE and UTF-16 LE); the second chooses how the rest becomes
// text (bit 0: one unit per byte or byte pairs; bits 1-4 all set: the text
// is stretched to a length of 32,762 + bits 5-7, around the 32,766 limit, by
// repeating its last unit).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
using Bytes = std::vector<std::uint8_t>;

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

// The characters of the bytes 0x80..0x9F, from the code page's own table.
constexpr char16_t kHighHalf[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Byte of a character in Windows-1252, from the code page's own table (the
// five bytes it leaves undefined stand for U+0081, U+008D, U+008F, U+0090
// and U+009D); nothing for a character outside it. Checks that the engine's
// ansiCode agrees.
std::optional<std::uint8_t> windows1252Code(char16_t unit) {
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

bool isSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The UTF-8 bytes of one code point.
void appendUtf8(Bytes& bytes, std::uint32_t point) {
  if (point < 0x80) {
    bytes.push_back(static_cast<std::uint8_t>(point));
    return;
  }
  const int continuations = point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
  static constexpr std::uint8_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
  bytes.push_back(static_cast<std::uint8_t>(kLead[continuations] | (point >> (6 * continuations))));
  for (int i = continuations - 1; i >= 0; --i)
    bytes.push_back(static_cast<std::uint8_t>(0x80 | ((point >> (6 * i)) & 0x3F)));
}

// The code points of UTF-16 units; nothing when a surrogate stands alone.
std::optional<std::vector<std::uint32_t>> codePoints(std::u16string_view units) {
  std::vector<std::uint32_t> points;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t unit = units[i];
    if (!isSurrogate(unit)) {
      points.push_back(unit);
    } else if (unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
               units[i + 1] <= 0xDFFF) {
      points.push_back(0x10000 + (unit - 0xD800) * 0x400 + (units[i + 1] - 0xDC00u));
      ++i;
    } else {
      return std::nullopt;
    }
  }
  return points;
}

// The bytes of `text` in `set`; nothing when the set cannot hold it.
std::optional<Bytes> bytesOf(std::u16string_view text, kodrel::CharacterSet set) {
  Bytes bytes;
  if (set == kodrel::CharacterSet::windows1252) {
    for (char16_t unit : text) {
      const auto code = windows1252Code(unit);
      if (!code) return std::nullopt;
      bytes.push_back(*code);
    }
    return bytes;
  }
  const auto points = codePoints(text);
  if (!points) return std::nullopt;
  if (set == kodrel::CharacterSet::utf8) {
    for (std::uint32_t point : *points) appendUtf8(bytes, point);
    return bytes;
  }
  for (char16_t unit : text) {
    const auto high = static_cast<std::uint8_t>(unit >> 8);
    const auto low = static_cast<std::uint8_t>(unit);
    if (set == kodrel::CharacterSet::utf16be) {
      bytes.insert(bytes.end(), {high, low});
    } else {
      bytes.insert(bytes.end(), {low, high});
    }
  }
  return bytes;
}

// The one text whose bytes in `set` are `bytes`, UTF-16 reading an odd count
// as if a zero byte stood in front; nothing when there is none. UTF-8 is read
// loosely, then kept only when writing its code points gives the same bytes,
// which no overlong form, surrogate or code point above U+10FFFF does.
std::optional<std::u16string> textOf(Bytes bytes, kodrel::CharacterSet set) {
  std::u16string text;
  switch (set) {
    case kodrel::CharacterSet::windows1252:
      for (std::uint8_t byte : bytes)
        text.push_back(byte >= 0x80 && byte <= 0x9F ? kHighHalf[byte - 0x80] : char16_t{byte});
      return text;
    case kodrel::CharacterSet::utf8: {
      std::vector<std::uint32_t> points;
      for (std::size_t i = 0; i < bytes.size();) {
        const int ones = std::countl_one(bytes[i]);
        if (ones == 1 || ones > 4) return std::nullopt;
        const std::size_t length = ones == 0 ? 1 : static_cast<std::size_t>(ones);
        if (i + length > bytes.size()) return std::nullopt;
        std::uint32_t point = bytes[i] & (0x7Fu >> ones);
        for (std::size_t k = 1; k < length; ++k) {
          if ((bytes[i + k] & 0xC0) != 0x80) return std::nullopt;
          point = point << 6 | (bytes[i + k] & 0x3Fu);
        }
        if (point > 0x10FFFF || isSurrogate(point)) return std::nullopt;
        points.push_back(point);
        i += length;
      }
      Bytes again;
      for (std::uint32_t point : points) {
        appendUtf8(again, point);
        if (point < 0x10000) {
          text.push_back(static_cast<char16_t>(point));
        } else {
          text.push_back(static_cast<char16_t>(0xD7C0 + (point >> 10)));
          text.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        }
      }
      if (again != bytes) return std::nullopt;
      return text;
    }
    default:
      if (bytes.size() % 2 != 0) bytes.insert(bytes.begin(), 0);
      for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const bool bigEndian = set == kodrel::CharacterSet::utf16be;
        const unsigned first = bytes[i];
        const unsigned second = bytes[i + 1];
        text.push_back(
            static_cast<char16_t>(bigEndian ? first * 256 + second : second * 256 + first));
      }
      if (!codePoints(text)) return std::nullopt;
      return text;
  }
}

// The bytes a number of `digits` hexadecimal digits writes: two digits a
// byte, an odd count read as if a "0" stood in front.
Bytes bytesOfNumber(const Bits& bits, std::size_t digits) {
  Bytes bytes((digits + 1) / 2);
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (bits[bits.size() - 1 - i] == '1')
      bytes[bytes.size() - 1 - i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
  }
  return bytes;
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
    case kodrel::characterText: {
      const auto bytes = bytesOf(text, settings.characterSet);
      if (!bytes) return std::nullopt;
      for (std::uint8_t byte : *bytes) appendBits(bits, byte, 8);
      break;
    }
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
// converted from a source text of `length` units (bytes, for character text)
// in notation `from`; nullptr when nothing is.
const char* formFault(std::u16string_view result, int from, int to, std::size_t length) {
  const bool windows1252 = settings.characterSet == kodrel::CharacterSet::windows1252;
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
        return "text to hexadecimal: two digits per byte";
      if (from == kodrel::binary && result.size() != (length + 3) / 4)
        return "binary to hexadecimal: one digit per group of four";
      break;
    case kodrel::binary:
      if (!onlyUnits(result, u"01")) return "binary result: 0 and 1 only";
      if (from == kodrel::decimal && hasLeadingZero(result))
        return "binary from decimal: no leading zeros";
      if (from == kodrel::characterText && result.size() != 8 * length)
        return "text to binary: eight digits per byte";
      if (from == kodrel::hexadecimal && result.size() != 4 * length)
        return "hexadecimal to binary: four digits per digit";
      break;
    case kodrel::characterText:
      if (!windows1252) break;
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
  // Towards text, the one text the source's bytes spell in the set, if any.
  std::optional<std::u16string> expectedText;
  if (to == kodrel::characterText && value) {
    std::size_t digits = text.size();
    if (from == kodrel::binary) digits = (text.size() + 3) / 4;
    if (from == kodrel::decimal) digits = value->empty() ? 1 : (value->size() + 3) / 4;
    expectedText = textOf(bytesOfNumber(*value, digits), settings.characterSet);
  }
  const bool inRange = value && (to != kodrel::decimal || value->size() <= kDecimalBits) &&
                       (to != kodrel::characterText || expectedText);
  if (!inRange || text.size() > limits.refused) {
    if (result != kodrel::OUT_OF_RANGE_TEXT) fail("expected \"Hors de la plage\"");
    return;
  }
  if (result == kodrel::OUT_OF_RANGE_TEXT) {
    if (text.size() <= limits.accepted) fail("a value in range gave \"Hors de la plage\"");
    return;
  }
  const std::size_t length =
      from == kodrel::characterText ? bytesOf(text, settings.characterSet)->size() : text.size();
  if (const char* fault = formFault(result, from, to, length)) fail(fault);
  if (expectedText && result != *expectedText) fail("the text the bytes spell in the set");
  if (valueOf(result, to) != value) fail("result stands for another number");
  if (roundTrip) checkPair(result, to, from, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int from = data[0] % 6 - 1;
  const int to = data[0] / 6 % 6 - 1;
  settings.decimalSeparator = data[0] / 36 % 2 == 0 ? u'.' : u',';
  settings.characterSet = static_cast<kodrel::CharacterSet>(data[0] / 72);
  const std::uint8_t mode = data[1];
  std::u16string text = kodrel::fuzz::unitsFromBytes(data + 2, size - 2, mode & 1);
  if ((mode & 0x1E) == 0x1E && !text.empty()) {
    const std::size_t length = kLongestText - 4 + (mode >> 5);
    text.resize(length, text.back());
  }
  checkPair(text, from, to, true);
  return 0;
}
