// SPDX-License-Identifier: GPL-3.0-or-later
// The character sets UTF-8, UTF-16 BE and UTF-16 LE through convertValue, against a reference
// made with Python's codecs (tests/conversion/make_character_set_cases.py writes
// character_set_cases.inc): each text from text, each byte sequence from hexadecimal, binary
// and decimal. Then a round trip over generated texts in every set that can hold them, and the
// length limits at their edges, counted in the units of the box converted from. Windows-1252's
// cases are the other tests' of this folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversions.h"
#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

using test::printable;
using test::repeat;
using namespace std::string_literals;
using namespace std::string_view_literals;

// Runs convertValue with the settings of one character set at a time and compares the results as
// text. A refusal is not an exception here but the returned text outOfRange, so the tables can
// list it like any other expected result. The reference tables textCases and byteCases come from
// the included file, which needs TextCase and ByteCase declared before it. The inputs of the round
// trip and of the length limits are built in code by generatedTexts and limitCases.
const std::u16string outOfRange(OUT_OF_RANGE_TEXT);

// The length comes from the list and not from a terminator, so a U+0000 among the units is kept,
// and a surrogate can stand alone.
std::u16string units(std::initializer_list<char16_t> list) { return std::u16string(list); }

const char* nameOf(CharacterSet set) {
  switch (set) {
    case CharacterSet::windows1252:
      return "Windows-1252";
    case CharacterSet::utf8:
      return "UTF-8";
    case CharacterSet::utf16be:
      return "UTF-16 BE";
    case CharacterSet::utf16le:
      return "UTF-16 LE";
  }
  return "?";
}

// The decimal separator is the same for every set, so cases differ in the character set alone.
ConversionSettings in(CharacterSet set) { return {set, u'.'}; }

struct TextCase {
  CharacterSet set;
  const char* name;
  std::u16string text;
  std::u16string hex;
  std::u16string binary;
  std::u16string decimal;
};

// The decimal number has its own expected text because a number cannot keep leading zero bytes:
// the bytes 00 41 make 65, and 65 turns back into the single byte 41.
struct ByteCase {
  CharacterSet set;
  const char* name;
  std::u16string hex;
  std::u16string binary;
  std::u16string text;
  std::u16string decimal;
  std::u16string textOfDecimal;
};

#include "tests/conversion/character_set_cases.inc"

void PrintTo(const TextCase& c, std::ostream* out) { *out << nameOf(c.set) << ", " << c.name; }
void PrintTo(const ByteCase& c, std::ostream* out) { *out << nameOf(c.set) << ", " << c.name; }

class FromText : public testing::TestWithParam<TextCase> {};

TEST_P(FromText, GivesTheBytesOfTheReference) {
  const TextCase& c = GetParam();
  const ConversionSettings settings = in(c.set);
  EXPECT_EQ(printable(convertValue(c.text, characterText, hexadecimal, settings)),
            printable(c.hex));
  EXPECT_EQ(convertValue(c.text, characterText, binary, settings), c.binary);
  EXPECT_EQ(convertValue(c.text, characterText, decimal, settings), c.decimal);
  // When the set cannot hold the text, c.hex is the refusal text and not digits, so there is
  // nothing to read back.
  if (c.hex == outOfRange) return;
  EXPECT_EQ(printable(convertValue(c.hex, hexadecimal, characterText, settings)),
            printable(c.text));
  EXPECT_EQ(printable(convertValue(c.binary, binary, characterText, settings)), printable(c.text));
}

INSTANTIATE_TEST_SUITE_P(Reference, FromText, testing::ValuesIn(textCases));

class FromBytes : public testing::TestWithParam<ByteCase> {};

TEST_P(FromBytes, GivesTheTextOfTheReference) {
  const ByteCase& c = GetParam();
  const ConversionSettings settings = in(c.set);
  EXPECT_EQ(printable(convertValue(c.hex, hexadecimal, characterText, settings)),
            printable(c.text));
  EXPECT_EQ(printable(convertValue(c.binary, binary, characterText, settings)), printable(c.text));
  EXPECT_EQ(convertValue(c.hex, hexadecimal, decimal, settings), c.decimal);
  EXPECT_EQ(printable(convertValue(c.decimal, decimal, characterText, settings)),
            printable(c.textOfDecimal));
}

INSTANTIATE_TEST_SUITE_P(Reference, FromBytes, testing::ValuesIn(byteCases));

// Texts made of code points drawn from every width of UTF-8 and UTF-16, no surrogate alone,
// or of Windows-1252's characters only.
std::vector<std::u16string> generatedTexts(bool windows1252Only) {
  // A fixed seed gives the same texts on every run, so a failure can be repeated. The type is
  // unsigned, which makes the overflow in the multiplication wrap in a defined way.
  std::uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after very few steps, so the lowest eight are
    // dropped. The 24 bits left still cover the widest range below, 0x100000 code points.
    return (state >> 8) & 0xFFFFFFu;
  };
  // The sv suffix takes the length from the literal. Without it the view would end at the leading
  // U+0000 and be empty, and the remainder by its size would divide by zero.
  const std::u16string_view windows1252 = u"\0 Az~\x81\x9D\xA0\xE9\xFF€‚œŸ’™"sv;
  std::vector<std::u16string> texts;
  for (int t = 0; t < 300; ++t) {
    std::u16string text;
    // The length, 0 to 23, is drawn once before the loop; drawing it in the condition would change
    // the limit on every pass.
    for (std::uint32_t i = 0, length = next() % 24; i < length; ++i) {
      if (windows1252Only) {
        text += windows1252[next() % windows1252.size()];
        continue;
      }
      // Half-open ranges, cut where the UTF-8 width changes from one to two, three and four bytes,
      // with the surrogates D800 to DFFF left out. Choosing the range first gives the 128 ASCII
      // characters as many chances as the million code points above U+FFFF.
      const std::uint32_t ranges[][2] = {
          {0, 0x80}, {0x80, 0x800}, {0x800, 0xD800}, {0xE000, 0x10000}, {0x10000, 0x110000}};
      const auto& range = ranges[next() % 5];
      const std::uint32_t point = range[0] + next() % (range[1] - range[0]);
      if (point < 0x10000) {
        text += static_cast<char16_t>(point);
      } else {
        // Splits the 20 bits above 0x10000 into a surrogate pair. For U+1F600 the rest is 0xF600:
        // its upper ten bits are 0x3D, giving D83D, and its lower ten are 0x200, giving DE00.
        text += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
      }
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

class CharacterSetRoundTrip : public testing::TestWithParam<CharacterSet> {};

TEST_P(CharacterSetRoundTrip, TextThroughHexadecimalAndBinaryComesBack) {
  const ConversionSettings settings = in(GetParam());
  // Windows-1252 gets texts of its own characters only, since the general texts would be refused
  // and stop the test at the assertion below.
  for (const std::u16string& text : generatedTexts(GetParam() == CharacterSet::windows1252)) {
    const std::u16string hex = convertValue(text, characterText, hexadecimal, settings);
    ASSERT_NE(hex, outOfRange) << printable(text);
    // The empty text's "0" reads back as one byte 0.
    if (text.empty()) continue;
    EXPECT_EQ(printable(convertValue(hex, hexadecimal, characterText, settings)), printable(text));
    const std::u16string bits = convertValue(text, characterText, binary, settings);
    EXPECT_EQ(printable(convertValue(bits, binary, characterText, settings)), printable(text));
  }
}

INSTANTIATE_TEST_SUITE_P(EverySet, CharacterSetRoundTrip,
                         testing::Values(CharacterSet::windows1252, CharacterSet::utf8,
                                         CharacterSet::utf16be, CharacterSet::utf16le),
                         [](const testing::TestParamInfo<CharacterSet>& info) {
                           // GoogleTest allows only letters, digits and underscores in a test
                           // name, which rules out nameOf with its spaces and hyphens; the number
                           // of the set is used instead.
                           return std::to_string(static_cast<int>(info.param));
                         });

// Only the end of a result is compared, as a result can run to 524,256 binary digits for the pairs
// in UTF-8.
struct LimitCase {
  CharacterSet set;
  const char* name;
  int from;
  int to;
  std::u16string input;
  std::u16string tail;  // the last units of the result, or outOfRange when refused
};

void PrintTo(const LimitCase& c, std::ostream* out) {
  *out << nameOf(c.set) << ", " << c.name << " of " << c.input.size() << " units";
}

class LengthLimitInEverySet : public testing::TestWithParam<LimitCase> {};

TEST_P(LengthLimitInEverySet, CountsTheUnitsOfTheBoxConvertedFrom) {
  const LimitCase& c = GetParam();
  const std::u16string result = convertValue(c.input, c.from, c.to, in(c.set));
  if (c.tail == outOfRange) {
    EXPECT_EQ(result, outOfRange);
    return;
  }
  ASSERT_NE(result, outOfRange);
  // Needed before the subtraction below, which is unsigned and would wrap round if the result were
  // shorter than the tail.
  ASSERT_GE(result.size(), c.tail.size());
  EXPECT_EQ(printable(result.substr(result.size() - c.tail.size())), printable(c.tail));
}

std::vector<LimitCase> limitCases() {
  std::vector<LimitCase> cases;
  // Adds two cases for one limit: an input of the greatest accepted length with the end of its
  // result, and one a single unit longer that must be refused.
  const auto add = [&](CharacterSet set, const char* name, int from, int to, std::u16string input,
                       std::u16string tail, std::u16string refusedInput) {
    cases.push_back({set, name, from, to, std::move(input), std::move(tail)});
    cases.push_back({set, name, from, to, std::move(refusedInput), outOfRange});
  };
  // Two-unit characters and three-byte ones: the count is of units, not characters or bytes.
  const std::u16string pair = u"\U0001F600";
  for (CharacterSet set : {CharacterSet::utf8, CharacterSet::utf16be, CharacterSet::utf16le}) {
    const bool le = set == CharacterSet::utf16le;
    const bool utf8 = set == CharacterSet::utf8;
    // The 32,766 characters take 98,298 bytes in UTF-8 and are still accepted, while one more unit
    // is refused.
    add(set, "text to hexadecimal", characterText, hexadecimal, repeat(u"\u20AC", 32'766),
        utf8 ? u"E282AC" : (le ? u"AC20" : u"20AC"), repeat(u"\u20AC", 32'767));
    // 16,383 pairs are 32,766 units. The tail is the last byte of U+1F600: 80 in UTF-8, 00 from
    // DE00 in big-endian order and DE in little-endian order.
    add(set, "pairs to binary", characterText, binary, repeat(pair, 16'383),
        utf8 ? u"10000000" : (le ? u"11011110" : u"00000000"), repeat(pair, 16'383) + u"A");
    const std::u16string nul(1, u'\0');
    // The limit towards decimal is 4,095 units. The leading U+0000 characters add length but no
    // value, so the number stays small and only the length can cause the refusal. The final A is
    // 0x41 or 65, but 0x4100 or 16640 when its low byte comes first.
    add(set, "text to decimal", characterText, decimal, repeat(nul, 4'094) + u"A",
        le ? u"16640" : u"65", repeat(nul, 4'095) + u"A");
    // 32,766 digits make 16,383 bytes, an odd count, so UTF-16 gets a zero byte in front. Every
    // later pair then shifts by one byte and the last is 41 00, which is U+4100 in big-endian
    // order and A in little-endian order.
    add(set, "hexadecimal to text", hexadecimal, characterText, repeat(u"0041", 8'191) + u"00",
        utf8 ? u"A\0"s : (le ? u"A" : u"\u4100"), repeat(u"0041", 8'191) + u"000");
    // The longest binary input is 32,764 digits, less than for the other notations. That is half a
    // byte short of 4,096 bytes, and the missing digits are filled in at the front, so the last
    // two bytes are 00 41.
    add(set, "binary to text", binary, characterText, repeat(u"0", 32'756) + u"01000001",
        le ? u"\u4100" : u"A", repeat(u"0", 32'757) + u"01000001");
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Limits, LengthLimitInEverySet, testing::ValuesIn(limitCases()));

}  // namespace
}  // namespace kodrel
