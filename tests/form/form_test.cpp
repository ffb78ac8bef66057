// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands without a window: the texts they write, the source and read-only
// states, the message and the focus, for the cases a user meets.

#include "form/form.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "conversion/conversions.h"
#include "form/about_text.h"
#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

using test::printable;
using Boxes = std::array<std::u16string, kBoxes>;

constexpr std::u16string_view kOutOfRange = u"Hors de la plage";
constexpr std::u16string_view kInvalidMask = u"Entrez un masque binaire valide";
const std::u16string kNul(1, u'\0');
// 2 to the 96th: one more than the largest decimal value.
constexpr std::u16string_view kTooLargeDecimal = u"79228162514264337593543950336";

FormState formOf(int source, Boxes texts) {
  FormState form;
  form.texts = std::move(texts);
  form.currentSource = static_cast<std::uint8_t>(source);
  return form;
}

// The five texts once `change` is shown.
Boxes shown(const FormState& form, const FormChange& change) {
  Boxes texts = form.texts;
  for (std::size_t box = 0; box < texts.size(); ++box) {
    if (change.texts[box]) texts[box] = *change.texts[box];
  }
  return texts;
}

void expectTexts(const Boxes& actual, const Boxes& expected) {
  for (std::size_t box = 0; box < actual.size(); ++box) {
    EXPECT_EQ(printable(actual[box]), printable(expected[box])) << "box " << box;
  }
}

struct SelectCase {
  const char* name;
  Boxes before;
  int option;
  Boxes after;
};

void PrintTo(const SelectCase& c, std::ostream* out) { *out << c.name; }

class SelectSourceTest : public testing::TestWithParam<SelectCase> {};

TEST_P(SelectSourceTest, KeepsTheSourceTextAndEmptiesTheOthers) {
  const SelectCase& c = GetParam();
  const FormState form = formOf(0, c.before);
  const FormChange change = selectSource(form, c.option);

  expectTexts(shown(form, change), c.after);
  EXPECT_FALSE(change.texts[static_cast<std::size_t>(c.option)]) << "the source box is written";
  EXPECT_FALSE(change.texts[kMaskBox]);
  ASSERT_TRUE(change.readOnly);
  for (int box = 0; box < kValueBoxes; ++box) {
    EXPECT_EQ((*change.readOnly)[static_cast<std::size_t>(box)], box != c.option) << box;
  }
  EXPECT_EQ(change.currentSource, c.option);
  EXPECT_EQ(change.focus, c.option);
  EXPECT_FALSE(change.message);
}

INSTANTIATE_TEST_SUITE_P(
    Options, SelectSourceTest,
    testing::Values(SelectCase{"HexadecimalAfterConvertingAB",
                               {u"AB", u"16706", u"4142", u"0100000101000010", u"0F"},
                               2,
                               {u"", u"", u"4142", u"", u"0F"}},
                    SelectCase{"CharacterAgainKeepsWhatWasTyped",
                               {u"typed", u"", u"", u"", u""},
                               0,
                               {u"typed", u"", u"", u"", u""}},
                    SelectCase{"BinaryWithAnEmptyBox",
                               {u"A", u"65", u"41", u"", u""},
                               3,
                               {u"", u"", u"", u"", u""}}),
    [](const testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

TEST(SelectSourceTest, AnOptionOutsideTheGroupChangesNothing) {
  const FormState form = formOf(1, {u"a", u"1", u"2", u"3", u"4"});
  for (const int option : {-1, 4, 255}) {
    const FormChange change = selectSource(form, option);
    EXPECT_FALSE(change.readOnly || change.currentSource || change.focus || change.message);
    for (const auto& text : change.texts) EXPECT_FALSE(text);
  }
}

struct CommandCase {
  const char* name;
  int source;
  Boxes before;
  Boxes after;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

std::string nameOf(const testing::TestParamInfo<CommandCase>& info) { return info.param.name; }

class ConvertTest : public testing::TestWithParam<CommandCase> {};

TEST_P(ConvertTest, FillsTheOtherBoxesAndFocusesTheSource) {
  const CommandCase& c = GetParam();
  const FormState form = formOf(c.source, c.before);
  const FormChange change = convertFromSource(form);

  expectTexts(shown(form, change), c.after);
  for (int box = 0; box < kBoxes; ++box) {
    const bool target = box != c.source && box != kMaskBox;
    EXPECT_EQ(change.texts[static_cast<std::size_t>(box)].has_value(), target) << "box " << box;
  }
  EXPECT_EQ(change.focus, c.source);
  EXPECT_FALSE(change.readOnly || change.currentSource || change.message);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ConvertTest,
    testing::Values(CommandCase{"CharactersAB",
                                0,
                                {u"AB", u"", u"", u"", u""},
                                {u"AB", u"16706", u"4142", u"0100000101000010", u""}},
                    CommandCase{"Hexadecimal4142",
                                2,
                                {u"x", u"y", u"4142", u"z", u"m"},
                                {u"AB", u"16706", u"4142", u"0100000101000010", u"m"}},
                    CommandCase{"ThirteenCharactersOverflowOnlyTheDecimal",
                                0,
                                {u"ABCDEFGHIJKLM", u"", u"", u"", u""},
                                {u"ABCDEFGHIJKLM", std::u16string(kOutOfRange),
                                 u"4142434445464748494A4B4C4D",
                                 u"0100000101000010010000110100010001000101010001100100"
                                 u"0111010010000100100101001010010010110100110001001101",
                                 u""}},
                    CommandCase{"EmptyDecimalEmptiesEveryBox",
                                1,
                                {u"a", u"", u"b", u"c", u""},
                                {u"", u"", u"", u"", u""}},
                    CommandCase{"LowerCaseHexadecimalStaysAsTyped",
                                2,
                                {u"", u"", u"ff", u"", u""},
                                {u"\u00FF", u"255", u"ff", u"11111111", u""}}),
    nameOf);

TEST(ConvertTest, ASourceOutsideTheNotationsChangesNothing) {
  const FormChange change = convertFromSource(formOf(4, {u"A", u"", u"", u"", u""}));
  for (const auto& text : change.texts) EXPECT_FALSE(text);
  EXPECT_FALSE(change.focus);
}

struct MaskCase {
  const char* name;
  int source;
  int operation;
  Boxes before;
  Boxes after;
};

void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }

class ApplyMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(ApplyMaskTest, CombinesConvertsAndKeepsTheSource) {
  const MaskCase& c = GetParam();
  const FormState form = formOf(c.source, c.before);
  const FormChange change = applyMask(form, c.operation);

  expectTexts(shown(form, change), c.after);
  EXPECT_FALSE(change.texts[kMaskBox]) << "the mask box keeps what was typed";
  EXPECT_FALSE(change.currentSource) << "the source notation comes back";
  EXPECT_EQ(change.focus, c.source);
  EXPECT_FALSE(change.message);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, ApplyMaskTest,
    testing::Values(MaskCase{"OrOnCharactersNotYetConverted",
                             0,
                             0,
                             {u"AB", u"", u"", u"", u"0F"},
                             {u"AO", u"16719", u"414F", u"0100000101001111", u"0F"}},
                    MaskCase{"LongerMaskPadsTheValue",
                             2,
                             0,
                             {u"", u"", u"41", u"", u"100"},
                             {u"\u0001A", u"321", u"141", u"000101000001", u"100"}},
                    MaskCase{"AndKeepsLeadingZeros",
                             2,
                             1,
                             {u"", u"", u"41", u"", u"00"},
                             {kNul, u"0", u"00", u"00000000", u"00"}},
                    MaskCase{"LowerCaseMaskGivesUpperCaseDigits",
                             2,
                             0,
                             {u"", u"", u"a0", u"", u"0f"},
                             {u"\u00AF", u"175", u"AF", u"10101111", u"0f"}},
                    MaskCase{"XorWithItselfGivesZeros",
                             2,
                             2,
                             {u"", u"", u"BEEF", u"", u"BEEF"},
                             {kNul + kNul, u"0", u"0000", u"0000000000000000", u"BEEF"}},
                    MaskCase{"EmptyHexadecimalSourceOr",
                             2,
                             0,
                             {u"", u"", u"", u"", u"F0"},
                             {u"\u00F0", u"240", u"F0", u"11110000", u"F0"}},
                    MaskCase{"EmptyHexadecimalSourceAnd",
                             2,
                             1,
                             {u"", u"", u"", u"", u"F0"},
                             {kNul, u"0", u"00", u"00000000", u"F0"}},
                    MaskCase{"EmptyHexadecimalSourceXor",
                             2,
                             2,
                             {u"", u"", u"", u"", u"F0"},
                             {u"\u00F0", u"240", u"F0", u"11110000", u"F0"}}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

class InvalidMaskTest : public testing::TestWithParam<std::u16string> {};

TEST_P(InvalidMaskTest, IsRefusedWithAMessageAndTheMaskBoxFocused) {
  const FormState form = formOf(0, {u"AB", u"", u"", u"", GetParam()});
  const FormChange change = applyMask(form, 0);
  for (const auto& text : change.texts) EXPECT_FALSE(text) << "nothing is written";
  ASSERT_TRUE(change.message);
  EXPECT_EQ(change.message->icon, MessageIcon::none);
  EXPECT_EQ(change.message->caption, u"Kodrel");
  EXPECT_EQ(change.message->text, kInvalidMask);
  EXPECT_EQ(change.focus, kMaskBox);
}

INSTANTIATE_TEST_SUITE_P(Masks, InvalidMaskTest,
                         testing::Values(u"", u"0 F", u"G", u"-1", std::u16string(kOutOfRange),
                                         kNul));

TEST(ApplyMaskTest, AValueTheOperationCannotTakeLeavesTheFailureInTheMaskBox) {
  // The decimal is too large, so the first Convert writes the failure text into the
  // hexadecimal box, and the mask cannot combine with it.
  const FormState form = formOf(1, {u"", std::u16string(kTooLargeDecimal), u"", u"", u"0F"});
  const FormChange change = applyMask(form, 0);
  expectTexts(shown(form, change), {std::u16string(kOutOfRange), std::u16string(kTooLargeDecimal),
                                    std::u16string(kOutOfRange), std::u16string(kOutOfRange),
                                    std::u16string(kOutOfRange)});
  EXPECT_FALSE(change.message);
  EXPECT_EQ(change.focus, 1);
}

TEST(ApplyMaskTest, AMaskOf32767DigitsIsOutOfRange) {
  const FormState form = formOf(2, {u"", u"", u"1", u"", std::u16string(32767, u'0')});
  const FormChange change = applyMask(form, 0);
  ASSERT_TRUE(change.texts[kMaskBox]);
  EXPECT_EQ(*change.texts[kMaskBox], kOutOfRange);
  const FormChange longest =
      applyMask(formOf(2, {u"", u"", u"1", u"", std::u16string(32766, u'0')}), 0);
  EXPECT_FALSE(longest.texts[kMaskBox]);
  ASSERT_TRUE(longest.texts[hexadecimal]);
  EXPECT_EQ(longest.texts[hexadecimal]->size(), 32766u);
}

class InvertTest : public testing::TestWithParam<CommandCase> {};

TEST_P(InvertTest, TurnsTheBitsOverAndConverts) {
  const CommandCase& c = GetParam();
  const FormState form = formOf(c.source, c.before);
  const FormChange change = invertBinary(form);
  expectTexts(shown(form, change), c.after);
  EXPECT_FALSE(change.currentSource);
  EXPECT_EQ(change.focus, c.source);
}

INSTANTIATE_TEST_SUITE_P(
    Values, InvertTest,
    testing::Values(CommandCase{"BinarySource",
                                3,
                                {u"", u"", u"", u"01000001", u""},
                                {u"\u00BE", u"190", u"BE", u"10111110", u""}},
                    CommandCase{"CharacterSourceNotYetConverted",
                                0,
                                {u"A", u"", u"", u"", u""},
                                {u"\u00BE", u"190", u"BE", u"10111110", u""}},
                    CommandCase{"EmptyBinarySource",
                                3,
                                {u"x", u"y", u"z", u"", u""},
                                {kNul, u"", u"0", u"", u""}},
                    CommandCase{"FailedConversionLeavesTheFailureText",
                                1,
                                {u"", std::u16string(kTooLargeDecimal), u"", u"", u""},
                                {std::u16string(kOutOfRange), std::u16string(kTooLargeDecimal),
                                 std::u16string(kOutOfRange), std::u16string(kOutOfRange), u""}}),
    nameOf);

TEST(InvertTest, TwiceGivesTheValueBack) {
  FormState form = formOf(0, {u"Kodrel", u"", u"", u"", u""});
  for (int round = 0; round < 2; ++round) form.texts = shown(form, invertBinary(form));
  EXPECT_EQ(form.texts[0], u"Kodrel");
  EXPECT_EQ(form.texts[hexadecimal], u"4B6F6472656C");
}

TEST(ShowAboutTest, ShowsTheAboutTextAndLeavesTheFocus) {
  const FormChange change = showAbout();
  ASSERT_TRUE(change.message);
  EXPECT_EQ(change.message->icon, MessageIcon::information);
  EXPECT_EQ(change.message->caption, u"A propos de ...");
  EXPECT_EQ(change.message->text, aboutText(buildVersion()));
  EXPECT_FALSE(change.focus);
  for (const auto& text : change.texts) EXPECT_FALSE(text);
}

TEST(LongCommandTest, AnyBoxOverTwoThousandFortyEightUnits) {
  for (int box = 0; box < kBoxes; ++box) {
    FormState form;
    form.texts[static_cast<std::size_t>(box)] = std::u16string(2048, u'1');
    EXPECT_FALSE(isLongCommand(form)) << box;
    form.texts[static_cast<std::size_t>(box)] += u'1';
    EXPECT_TRUE(isLongCommand(form)) << box;
  }
}

}  // namespace
}  // namespace kodrel
