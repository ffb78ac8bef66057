#include "runtime/value_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

using test::failureOf;
using test::printable;

TEST(Windows1252Test, EveryByteHasOneCharacterAndBack) {
  for (std::int32_t code = 0; code <= 255; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(ansiCode(ansiChar(code)), code);
  }
}

struct CodeCase {
  char16_t character;
  std::uint8_t code;
};

void PrintTo(const CodeCase& c, std::ostream* out) {
  *out << "U+" << std::hex << static_cast<int>(c.character);
}

class Windows1252CodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(Windows1252CodeTest, MapsCharacterAndByte) {
  const auto& c = GetParam();
  EXPECT_EQ(ansiCode(c.character), c.code);
  EXPECT_EQ(ansiChar(c.code), c.character);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Windows1252CodeTest,
    testing::Values(CodeCase{u'\0', 0x00}, CodeCase{u'A', 0x41}, CodeCase{u'\u007F', 0x7F},
                    CodeCase{u'\u20AC', 0x80}, CodeCase{u'\u0081', 0x81}, CodeCase{u'\u201A', 0x82},
                    CodeCase{u'\u0192', 0x83}, CodeCase{u'\u2026', 0x85}, CodeCase{u'\u02C6', 0x88},
                    CodeCase{u'\u0160', 0x8A}, CodeCase{u'\u0152', 0x8C}, CodeCase{u'\u008D', 0x8D},
                    CodeCase{u'\u017D', 0x8E}, CodeCase{u'\u008F', 0x8F}, CodeCase{u'\u0090', 0x90},
                    CodeCase{u'\u2018', 0x91}, CodeCase{u'\u2019', 0x92}, CodeCase{u'\u201C', 0x93},
                    CodeCase{u'\u201D', 0x94}, CodeCase{u'\u2013', 0x96}, CodeCase{u'\u2014', 0x97},
                    CodeCase{u'\u02DC', 0x98}, CodeCase{u'\u2122', 0x99}, CodeCase{u'\u0161', 0x9A},
                    CodeCase{u'\u203A', 0x9B}, CodeCase{u'\u0153', 0x9C}, CodeCase{u'\u009D', 0x9D},
                    CodeCase{u'\u017E', 0x9E}, CodeCase{u'\u0178', 0x9F}, CodeCase{u'\u00A0', 0xA0},
                    CodeCase{u'\u00E9', 0xE9}, CodeCase{u'\u00FF', 0xFF}));

class Windows1252RefusalTest : public testing::TestWithParam<char16_t> {};

TEST_P(Windows1252RefusalTest, RefusesCharacterOutsideTheCodePage) {
  EXPECT_EQ(failureOf([] { ansiCode(GetParam()); }), FailureKind::invalidArgument);
}

INSTANTIATE_TEST_SUITE_P(Characters, Windows1252RefusalTest,
                         testing::Values(u'\u4E2D', u'\u2192', u'\u0080', u'\u0082', u'\u009F',
                                         u'\u0100', char16_t{0xD800}, char16_t{0xDC00}, u'\uFFFD'));

TEST(Windows1252Test, RefusesCodesOutsideAByte) {
  EXPECT_EQ(failureOf([] { ansiChar(-1); }), FailureKind::invalidArgument);
  EXPECT_EQ(failureOf([] { ansiChar(256); }), FailureKind::invalidArgument);
}

TEST(HexTest, DigitValuesInEitherCase) {
  const std::u16string digits = u"0123456789ABCDEF";
  const std::u16string lower = u"abcdef";
  for (int value = 0; value < 16; ++value) {
    EXPECT_EQ(hexDigitValue(digits[static_cast<std::size_t>(value)]), value);
    EXPECT_EQ(hexDigitChar(value), digits[static_cast<std::size_t>(value)]);
  }
  for (int value = 10; value < 16; ++value) {
    EXPECT_EQ(hexDigitValue(lower[static_cast<std::size_t>(value - 10)]), value);
  }
}

class HexDigitRefusalTest : public testing::TestWithParam<char16_t> {};

TEST_P(HexDigitRefusalTest, RefusesNonDigit) {
  EXPECT_EQ(failureOf([] { hexDigitValue(GetParam()); }), FailureKind::typeMismatch);
}

// The neighbours of each digit range, and look-alikes.
INSTANTIATE_TEST_SUITE_P(Units, HexDigitRefusalTest,
                         testing::Values(u'/', u':', u'@', u'G', u'`', u'g', u' ', u'\0',
                                         u'\uFF11'));

TEST(HexTest, DigitCharRefusesValuesOutsideADigit) {
  EXPECT_EQ(failureOf([] { hexDigitChar(-1); }), FailureKind::invalidArgument);
  EXPECT_EQ(failureOf([] { hexDigitChar(16); }), FailureKind::invalidArgument);
}

struct TextCase {
  std::u16string_view text;
  std::u16string_view result;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << '"' << printable(c.text) << '"'; }

class UpperCaseTest : public testing::TestWithParam<TextCase> {};

TEST_P(UpperCaseTest, UpperCasesUnitByUnit) {
  const auto& c = GetParam();
  EXPECT_EQ(upperCase(c.text), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UpperCaseTest,
    testing::Values(TextCase{u"", u""}, TextCase{u"abcxyz", u"ABCXYZ"},
                    TextCase{u"1a-f@[`{", u"1A-F@[`{"},
                    TextCase{u"\u00E9\u00E0\u00E7\u00FE\u00FF", u"\u00C9\u00C0\u00C7\u00DE\u0178"},
                    TextCase{u"\u0153\u0161\u017E\u0192", u"\u0152\u0160\u017D\u0191"},
                    TextCase{u"\u0101\u013A\u0131\u017F", u"\u0100\u0139IS"},
                    // No one-unit upper case, or not a letter: unchanged.
                    TextCase{u"\u00DF\u00F7\u0138\u0149\u00B5", u"\u00DF\u00F7\u0138\u0149\u00B5"},
                    TextCase{u"\U0001F600", u"\U0001F600"}));

class TrimTest : public testing::TestWithParam<TextCase> {};

TEST_P(TrimTest, RemovesSpacesAroundOnly) {
  const auto& c = GetParam();
  EXPECT_EQ(trimSpaces(c.text), c.result);
}

INSTANTIATE_TEST_SUITE_P(Texts, TrimTest,
                         testing::Values(TextCase{u"", u""}, TextCase{u"   ", u""},
                                         TextCase{u" a b ", u"a b"}, TextCase{u"ab", u"ab"},
                                         TextCase{u"\ta ", u"\ta"}));

TEST(TextTest, TrimLeadingSpacesKeepsTheEnd) {
  EXPECT_EQ(trimLeadingSpaces(u"  42  "), u"42  ");
  EXPECT_EQ(trimLeadingSpaces(u"    "), u"");
}

class MaskPatternTest : public testing::TestWithParam<std::pair<std::u16string_view, bool>> {};

TEST_P(MaskPatternTest, FindsAUnitOtherThanAnUpperCaseHexDigit) {
  const auto& [text, holds] = GetParam();
  EXPECT_EQ(holdsNonHexDigit(text), holds);
}

INSTANTIATE_TEST_SUITE_P(Texts, MaskPatternTest,
                         testing::Values(std::pair{std::u16string_view(u""), false},
                                         std::pair{std::u16string_view(u"0123456789ABCDEF"), false},
                                         std::pair{std::u16string_view(u"FF00a"), true},
                                         std::pair{std::u16string_view(u"12 "), true},
                                         std::pair{std::u16string_view(u"G"), true},
                                         std::pair{std::u16string_view(u"@"), true},
                                         std::pair{std::u16string_view(u"\u00C9"), true}));

}  // namespace
}  // namespace kodrel
