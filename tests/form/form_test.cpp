// SPDX-License-Identifier: GPL-3.0-or-later
// What only the form's change shows, beside the scenario table that every view runs
// (tests/scenarios, tests/form/scenarios_test.cpp): which boxes each command writes and which
// states it sets, the arguments no view gives, and when a command counts as long.

#include "form/form.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace kodrel {
namespace {

using Boxes = std::array<std::u16string, kBoxes>;

// The boxes stand in the order text, decimal, hexadecimal, binary, mask; the first four double as
// the source numbers 0 to 3.
constexpr std::size_t kHexadecimalBox = 2;

// Builds a form with the start settings. The source is not checked, so a test can pass one that no
// option stands for, such as 4.
FormState formOf(int source, Boxes texts) {
  FormState form;
  form.texts = std::move(texts);
  form.currentSource = static_cast<std::uint8_t>(source);
  return form;
}

// A command on a form, and what its change must set: the boxes written (bit N for box N), and
// whether it sets the read-only states and source, a message and a focus.
struct WrittenCase {
  // Also the name of the test in the suite, so it must be unique and made of letters, digits or
  // underscores only.
  const char* name;
  // Every command is brought to this one shape; those that need an option or an operation are
  // wrapped with it fixed, as in select2 and maskOr.
  std::function<FormChange(const FormState&)> command;
  int source;
  Boxes texts;
  unsigned written;
  // One flag for two members: the read-only states and the source must be set together or not at
  // all.
  bool setsStates;
  bool message;
  bool focus;
};

// GoogleTest finds this by the type of its argument and prints the name of a failing case instead
// of the bytes of the struct.
void PrintTo(const WrittenCase& c, std::ostream* out) { *out << c.name; }

class WrittenBoxesTest : public testing::TestWithParam<WrittenCase> {};

// Looks only at whether each member is set, not at what it holds; the values are checked by
// RunCommandTest and the tests after it.
TEST_P(WrittenBoxesTest, TheChangeHoldsOnlyWhatTheCommandChanged) {
  const WrittenCase& c = GetParam();
  const FormChange change = c.command(formOf(c.source, c.texts));
  for (int box = 0; box < kBoxes; ++box) {
    // Both directions count: a box written without its bit fails just as a box left out does. With
    // 0b01011, boxes 0, 1 and 3 must be set, and 2 and 4 must not.
    EXPECT_EQ(change.texts[static_cast<std::size_t>(box)].has_value(),
              (c.written & (1u << box)) != 0)
        << "box " << box;
  }
  EXPECT_EQ(change.readOnly.has_value(), c.setsStates);
  EXPECT_EQ(change.currentSource.has_value(), c.setsStates);
  EXPECT_EQ(change.message.has_value(), c.message);
  EXPECT_EQ(change.focus.has_value(), c.focus);
}

FormChange select2(const FormState& form) { return selectSource(form, 2); }
FormChange maskOr(const FormState& form) { return applyMask(form, 0); }

// The masks read from the right, box 0 first, and the leftmost bit is the mask box. So 0b11011,
// the failed mask, leaves out only box 2, the source, while 0b01111, a mask that worked, writes
// the four value boxes and leaves the mask as typed.
INSTANTIATE_TEST_SUITE_P(
    Commands, WrittenBoxesTest,
    testing::Values(
        // The source box keeps its text unwritten, and so does the mask box.
        WrittenCase{"SelectWritesTheThreeOthers",
                    select2,
                    0,
                    {u"AB", u"16706", u"4142", u"0100000101000010", u"0F"},
                    0b01011,
                    true,
                    false,
                    true},
        WrittenCase{"ConvertWritesTheTargets",
                    convertFromSource,
                    1,
                    {u"", u"65", u"", u"", u"0F"},
                    0b01101,
                    false,
                    false,
                    true},
        // The hexadecimal value is written back, the source notation given back unchanged.
        WrittenCase{"MaskWritesTheValueBoxes",
                    maskOr,
                    2,
                    {u"", u"", u"41", u"", u"100"},
                    0b01111,
                    false,
                    false,
                    true},
        WrittenCase{"AFailedMaskWritesTheMaskBoxToo",
                    maskOr,
                    2,
                    {u"", u"", u"41 42", u"", u"1"},
                    0b11011,
                    false,
                    false,
                    true},
        WrittenCase{"AnInvalidMaskWritesNothing",
                    maskOr,
                    0,
                    {u"AB", u"", u"", u"", u"G"},
                    0,
                    false,
                    true,
                    true},
        WrittenCase{"InvertWritesTheValueBoxes",
                    invertBinary,
                    3,
                    {u"", u"", u"", u"01000001", u""},
                    0b01111,
                    false,
                    false,
                    true},
        WrittenCase{"AboutWritesNothingAndLeavesTheFocus",
                    [](const FormState&) { return showAbout(); },
                    0,
                    {u"AB", u"", u"", u"", u""},
                    0,
                    false,
                    true,
                    false}),
    [](const testing::TestParamInfo<WrittenCase>& info) { return std::string(info.param.name); });

// Tests whether a text is present, not whether it is empty: a box set to u"" is a change, since
// the view would clear it.
bool changesNothing(const FormChange& change) {
  for (const auto& text : change.texts) {
    if (text) return false;
  }
  return !change.readOnly && !change.currentSource && !change.focus && !change.message;
}

// What runCommand does with each command a control or key names, on "AB" with the mask 0F.
struct CommandCase {
  const char* name;
  Command command;
  int index;
  // Empty means the box must stay unwritten, while u"" means it must be cleared, as selecting
  // another source does.
  std::optional<std::u16string> hexadecimal;  // the hexadecimal box written
  std::optional<int> source;
  std::optional<std::u16string> caption;  // the message's
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class RunCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(RunCommandTest, RunsTheCommandWithTheControlsIndex) {
  const CommandCase& c = GetParam();
  const FormChange change =
      runCommand(formOf(0, {u"AB", u"", u"", u"", u"0F"}), c.command, c.index);
  // A row that expects nothing is held to more than the three columns: no box, state, focus or
  // message may be set.
  if (!c.hexadecimal && !c.source && !c.caption) {
    EXPECT_TRUE(changesNothing(change));
    return;
  }
  // Optional against optional, so a column left empty also demands that the command did not set
  // that member.
  EXPECT_EQ(change.texts[kHexadecimalBox], c.hexadecimal);
  EXPECT_EQ(change.currentSource, c.source);
  // Reduces the message to its caption and keeps "no message" as nullopt, to compare with the
  // column.
  EXPECT_EQ(change.message ? std::optional(change.message->caption) : std::nullopt, c.caption);
}

// AB is 4142, and the mask 0F works on it as 000F. On the last byte, 42 OR 0F is 4F, 42 AND 0F is
// 02 and 42 XOR 0F is 4D; the first byte stays 41 under OR and XOR and becomes 00 under AND.
// Invert turns 41 into BE and 42 into BD.
INSTANTIATE_TEST_SUITE_P(
    Commands, RunCommandTest,
    testing::Values(CommandCase{"SelectChoosesTheOptionOfTheIndex", Command::select, 3, u"", 3, {}},
                    CommandCase{
                        "SelectOutsideTheGroupChangesNothing", Command::select, 4, {}, {}, {}},
                    CommandCase{"Convert", Command::convert, 0, u"4142", {}, {}},
                    CommandCase{"MaskByOr", Command::mask, 0, u"414F", {}, {}},
                    CommandCase{"MaskByAnd", Command::mask, 1, u"0002", {}, {}},
                    CommandCase{"MaskByXor", Command::mask, 2, u"414D", {}, {}},
                    CommandCase{"Invert", Command::invert, 0, u"BEBD", {}, {}},
                    CommandCase{"About", Command::about, 0, {}, {}, u"A propos de ..."},
                    // Closing the window is the view's; the form changes nothing.
                    CommandCase{"CloseIsTheViews", Command::close, 0, {}, {}, {}},
                    CommandCase{"NoneRunsNothing", Command::none, 0, {}, {}, {}}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// An operation outside OR, AND and XOR converts, then fails as a mask the operation cannot
// take does.
TEST(ApplyMaskTest, AnOperationOutsideTheThreeLeavesOutOfRangeInTheMaskBox) {
  // The operations run from 0 to 2, so these are the nearest values on either side.
  for (const int operation : {-1, 3}) {
    const FormChange change = applyMask(formOf(0, {u"AB", u"", u"", u"", u"0F"}), operation);
    EXPECT_EQ(change.texts[kHexadecimalBox], u"4142") << operation;
    EXPECT_EQ(change.texts[kMaskBox], u"Hors de la plage") << operation;
  }
}

TEST(SelectSourceTest, AnOptionOutsideTheGroupChangesNothing) {
  const FormState form = formOf(1, {u"a", u"1", u"2", u"3", u"4"});
  // -1 and 4 lie just outside the options 0 to 3; 255 is the largest value the one-byte source
  // could hold.
  for (const int option : {-1, 4, 255}) {
    EXPECT_TRUE(changesNothing(selectSource(form, option))) << option;
  }
}

// A view cannot choose the option already checked; the form still keeps that box's text.
TEST(SelectSourceTest, TheSameOptionAgainKeepsWhatWasTyped) {
  const FormChange change = selectSource(formOf(0, {u"typed", u"", u"", u"", u""}), 0);
  EXPECT_FALSE(change.texts[0]);
  // Must stop the test when empty, because the next line reads the value.
  ASSERT_TRUE(change.readOnly);
  EXPECT_EQ(*change.readOnly, (std::array<bool, kValueBoxes>{false, true, true, true}));
  EXPECT_EQ(change.focus, 0);
}

TEST(ConvertTest, ASourceOutsideTheNotationsChangesNothing) {
  // 4 is the index of the mask box, which exists but is not a notation to convert from.
  const FormChange change = convertFromSource(formOf(4, {u"A", u"", u"", u"", u""}));
  for (const auto& text : change.texts) EXPECT_FALSE(text);
  EXPECT_FALSE(change.focus);
}

// The limit itself is not long: 2048 units pass and the 2049th tips it. Each turn starts from an
// empty form, so a single box, the mask box included, is enough.
TEST(LongCommandTest, AnyBoxOverTwoThousandFortyEightUnits) {
  for (int box = 0; box < kBoxes; ++box) {
    FormState form;
    form.texts[static_cast<std::size_t>(box)] = std::u16string(2048, u'1');
    EXPECT_FALSE(isLongCommand(form)) << box;
    form.texts[static_cast<std::size_t>(box)] += u'1';
    EXPECT_TRUE(isLongCommand(form)) << box;
  }
}

TEST(SettingsTest, TheFormStartsInWindows1252WithAPoint) {
  // formOf relies on this: it sets no settings of its own.
  EXPECT_EQ(FormState{}.settings, kStartSettings);
  EXPECT_EQ(kStartSettings.characterSet, CharacterSet::windows1252);
  EXPECT_EQ(kStartSettings.decimalSeparator, u'.');
}

TEST(SettingsTest, TravelToEveryConversionOfACommand) {
  // The same letter under two sets: one byte, E9, in Windows-1252, and two, C3 A9, in UTF-8. The
  // decimal box takes both as one number, 0xC3 * 256 + 0xA9 = 50089.
  FormState form = formOf(0, {u"\u00E9", u"", u"", u"", u""});
  EXPECT_EQ(convertFromSource(form).texts[kHexadecimalBox], u"E9");
  form.settings.characterSet = CharacterSet::utf8;
  const FormChange change = convertFromSource(form);
  EXPECT_EQ(change.texts[1], u"50089");
  EXPECT_EQ(change.texts[kHexadecimalBox], u"C3A9");
  EXPECT_EQ(change.texts[3], u"1100001110101001");

  // The mask works on the digits, and the text follows through the set.
  FormState masked = formOf(0, {u"A", u"", u"", u"", u"0002"});
  masked.settings.characterSet = CharacterSet::utf16be;
  const FormChange xored = applyMask(masked, 2);
  EXPECT_EQ(xored.texts[kHexadecimalBox], u"0043");
  EXPECT_EQ(xored.texts[0], u"C");

  // The same text is read twice: with the comma, 65,0 is 65, the letter A; with the point it is no
  // number, and the target box says so.
  FormState comma = formOf(1, {u"", u"65,0", u"", u"", u""});
  comma.settings.decimalSeparator = u',';
  EXPECT_EQ(convertFromSource(comma).texts[0], u"A");
  comma.settings.decimalSeparator = u'.';
  EXPECT_EQ(convertFromSource(comma).texts[0], u"Hors de la plage");
}

struct SeparatorCase {
  // A view over any number of units, since a locale may give none, one or several.
  std::u16string_view locale;
  char16_t read;
};

// Prints the code in hexadecimal, as a separator may not be readable in a log. The empty case is
// kept apart because front() on an empty view is undefined.
void PrintTo(const SeparatorCase& c, std::ostream* out) {
  *out << c.locale.size() << " units, first U+" << std::hex
       << (c.locale.empty() ? 0 : static_cast<unsigned>(c.locale.front()));
}

class SeparatorRuleTest : public testing::TestWithParam<SeparatorCase> {};

TEST_P(SeparatorRuleTest, TheLocalesSeparatorWhenOneUnitElseAPoint) {
  EXPECT_EQ(decimalSeparatorFor(GetParam().locale), GetParam().read);
}

// What counts is the number of UTF-16 units, not which character it is: U+066B takes one unit and
// is kept, while U+1D7CE is a single character but takes the pair D835 DFCE, so it falls back to
// the point just as two commas do.
INSTANTIATE_TEST_SUITE_P(Locales, SeparatorRuleTest,
                         testing::Values(SeparatorCase{u",", u','}, SeparatorCase{u".", u'.'},
                                         SeparatorCase{u"\u066B", u'\u066B'},
                                         SeparatorCase{u"", u'.'}, SeparatorCase{u",,", u'.'},
                                         // One character in two units.
                                         SeparatorCase{u"\U0001D7CE", u'.'}));

}  // namespace
}  // namespace kodrel
