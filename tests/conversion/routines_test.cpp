// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "conversion/conversions.h"
#include "runtime/failure.h"
#include "runtime/windows1252.h"
#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

using test::failureOf;
using test::printable;
using test::repeat;

using Routine = std::u16string (*)(std::u16string_view);

// Calls the conversion routines directly, where a refusal is a thrown failure with a kind, not a
// returned text. Tables of routine pointers and inputs feed two parameterized tests, one for
// lengths around the limits and one for the kind of each failure. The last tests chain two
// opposite routines to show that a text comes back unchanged until the digits in between grow too
// long for the second routine.
struct LengthCase {
  const char* name;
  Routine routine;
  std::u16string input;
  bool accepted;
  std::u16string expectedTail;  // the last units of the result when accepted
};

void PrintTo(const LengthCase& c, std::ostream* os) {
  *os << c.name << " of " << c.input.size() << " units";
}

// `length` units: `fill` repeated, then `last`.
std::u16string text(std::size_t length, char16_t fill, char16_t last) {
  // The length must be at least 1, since 0 - 1 would wrap round to a huge count.
  return repeat(std::u16string(1, fill), length - 1) + last;
}

class LengthLimit : public testing::TestWithParam<LengthCase> {};

TEST_P(LengthLimit, AcceptsUpToTheLimitAndRefusesBeyondWithOverflow) {
  const LengthCase& c = GetParam();
  if (c.accepted) {
    const std::u16string result = c.routine(c.input);
    // If the result were shorter than the tail, the subtraction below would wrap and substr would
    // throw.
    ASSERT_GE(result.size(), c.expectedTail.size());
    EXPECT_EQ(result.substr(result.size() - c.expectedTail.size()), c.expectedTail);
  } else {
    EXPECT_EQ(failureOf([&] { c.routine(c.input); }), FailureKind::overflow)
        << "converted a text beyond the limit";
  }
}

LengthCase textCase(const char* name, Routine routine, std::size_t length, char16_t fill,
                    char16_t last, std::u16string tail) {
  // The accepted flag is derived from the length, so 32,766 units pass and 32,767 must overflow.
  return {name, routine, text(length, fill, last), length <= 32'766, std::move(tail)};
}

LengthCase binaryDigitsCase(const char* name, Routine routine, std::size_t length,
                            std::u16string tail) {
  // Binary digits bound for hexadecimal or text have a lower limit, 32,764. Ones with a final 0
  // group from the right as 1111 1110, hence the tails FFE and FF FE.
  return {name, routine, text(length, u'1', u'0'), length <= 32'764, std::move(tail)};
}

std::vector<LengthCase> lengthCases() {
  std::vector<LengthCase> cases;
  // The lengths lie on both sides of the two limits, even and odd. The tails hold for both because
  // incomplete groups are padded at the front.
  for (std::size_t length : {32'764u, 32'765u, 32'766u, 32'767u, 40'000u}) {
    cases.push_back(textCase("textToHex", textToHex, length, u'A', u'B', u"4142"));
    cases.push_back(textCase("textToBinary", textToBinary, length, u'A', u'B', u"01000010"));
    cases.push_back(textCase("hexToText", hexToText, length, u'4', u'1', u"DA"));
    cases.push_back(textCase("hexToBinary", hexToBinary, length, u'4', u'1', u"01000001"));
    cases.push_back(textCase("binaryToDecimal", binaryToDecimal, length, u'0', u'1', u"1"));
    cases.push_back(textCase("hexToDecimal", hexToDecimal, length, u'0', u'F', u"15"));
    cases.push_back(binaryDigitsCase("binaryToHex", binaryToHex, length, u"FFE"));
    cases.push_back(binaryDigitsCase("binaryToText", binaryToText, length, u"\u00FF\u00FE"));
  }
  // Eight binary digits a character: 4,095 characters are the most whose
  // binary text the decimal conversion can still walk.
  cases.push_back({"textToDecimal", textToDecimal, text(4'095, u'\0', u'A'), true, u"65"});
  // The value is still only 65, so the refusal comes from the length: 4,096 * 8 = 32,768 binary
  // digits. The tail is not read for a refused case.
  cases.push_back({"textToDecimal", textToDecimal, text(4'096, u'\0', u'A'), false, u""});
  return cases;
}
INSTANTIATE_TEST_SUITE_P(Routines, LengthLimit, testing::ValuesIn(lengthCases()));

struct FailureCase {
  const char* name;
  Routine routine;
  std::u16string input;
  FailureKind kind;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name << " of \"" << printable(c.input) << '"';
}

class RoutineFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(RoutineFailure, ThrowsItsKind) {
  const FailureCase& c = GetParam();
  // Stays empty when the routine throws; otherwise the message shows what was wrongly returned.
  std::u16string result;
  EXPECT_EQ(failureOf([&] { result = c.routine(c.input); }), c.kind)
      << "gave \"" << printable(result) << '"';
}

// Malformed digits and fractions are a typeMismatch, characters outside the set an
// invalidArgument, and values below zero or from 2^96 up an overflow. An empty decimal text is a
// typeMismatch here, although convertValue returns an empty text for it.
const FailureCase failureCases[] = {
    {"textToHex", textToHex, u"中", FailureKind::invalidArgument},
    {"textToBinary", textToBinary, u"A\xDC00", FailureKind::invalidArgument},
    {"hexToText", hexToText, u"4G", FailureKind::typeMismatch},
    {"hexToBinary", hexToBinary, u"4 ", FailureKind::typeMismatch},
    {"binaryToHex", binaryToHex, u"0102", FailureKind::typeMismatch},
    {"binaryToText", binaryToText, u"9", FailureKind::typeMismatch},
    {"binaryToDecimal", binaryToDecimal, u"12", FailureKind::typeMismatch},
    {"binaryToDecimal", binaryToDecimal, u"1" + repeat(u"0", 96), FailureKind::overflow},
    {"hexToDecimal", hexToDecimal, u"g", FailureKind::typeMismatch},
    {"hexToDecimal", hexToDecimal, u"1" + repeat(u"0", 24), FailureKind::overflow},
    {"decimalToHex", decimalToHex, u"", FailureKind::typeMismatch},
    {"decimalToHex", decimalToHex, u"abc", FailureKind::typeMismatch},
    {"decimalToHex", decimalToHex, u"-5", FailureKind::overflow},
    {"decimalToBinary", decimalToBinary, u"0.5", FailureKind::typeMismatch},
    {"decimalToHex", decimalToHex, u"1.00000000000000000000000000001", FailureKind::typeMismatch},
    {"decimalToBinary", decimalToBinary, u"79228162514264337593543950336", FailureKind::overflow},
    {"decimalToText", decimalToText, u"", FailureKind::typeMismatch},
};
INSTANTIATE_TEST_SUITE_P(Routines, RoutineFailure, testing::ValuesIn(failureCases));

// Every byte in turn, as characters.
std::u16string allBytes(std::size_t length) {
  std::u16string text;
  // The remainder keeps the code within 0..255; ansiChar fails for anything else.
  for (std::size_t i = 0; i < length; ++i) text += ansiChar(static_cast<std::int32_t>(i % 256));
  return text;
}

bool convertsBack(Routine there, Routine back, const std::u16string& value) {
  try {
    // Both calls sit inside the try, so an overflow from either one counts as not coming back.
    return back(there(value)) == value;
  } catch (const RuntimeFailure& failure) {
    // Without this check, EXPECT_FALSE would also pass when a routine failed for an unrelated
    // reason.
    EXPECT_EQ(failure.kind(), FailureKind::overflow);
    return false;
  }
}

// 16,383 characters make 32,766 hexadecimal digits; 4,095 characters make
// 32,760 binary digits, and 4,096 make more than binaryToText takes.
TEST(RoundTripLimit, CharactersComeBackWhileTheDigitsStayWithinTheLimits) {
  EXPECT_TRUE(convertsBack(textToHex, hexToText, allBytes(16'383)));
  // textToHex still accepts this length; hexToText then refuses the 32,768 digits.
  EXPECT_FALSE(convertsBack(textToHex, hexToText, allBytes(16'384)));
  EXPECT_TRUE(convertsBack(textToBinary, binaryToText, allBytes(4'095)));
  EXPECT_FALSE(convertsBack(textToBinary, binaryToText, allBytes(4'096)));
}

// 8,191 hexadecimal digits make 32,764 binary digits, the most binaryToHex
// takes.
TEST(RoundTripLimit, HexadecimalComesBackInUpperCase) {
  // 4 * 2,047 + 3 = 8,191 digits. The leading 0 also shows that zeros survive both directions.
  const std::u16string lower = repeat(u"09af", 2'047) + u"abe";
  std::u16string upper = repeat(u"09AF", 2'047) + u"ABE";
  EXPECT_EQ(binaryToHex(hexToBinary(lower)), upper);
  // With 8,192 digits the binary text has 32,768. The text is already in upper case, so a
  // difference in case cannot be what makes the comparison fail.
  upper += u"0";
  EXPECT_FALSE(convertsBack(hexToBinary, binaryToHex, upper));
}

}  // namespace
}  // namespace kodrel
