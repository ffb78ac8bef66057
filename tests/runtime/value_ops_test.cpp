// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/value_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

using test::failureOf;
using test::printable;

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
                    // Letters beyond ASCII stay, the dotless i and the long s included.
                    TextCase{u"\u00E9\u00FF\u0153\u0192", u"\u00E9\u00FF\u0153\u0192"},
                    TextCase{u"\u0131\u017F\uFF41", u"\u0131\u017F\uFF41"},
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
