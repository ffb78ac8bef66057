// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/bitwise.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "runtime/failure.h"
#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

using test::printable;

// Checks combineWithMask, isValidMask and invertBinaryDigits against tables of inputs and expected
// results. Each table has a case struct, a fixture that does nothing but carry the case as its
// parameter, and one TEST_P body that makes the call and compares. The PrintTo overloads give
// GoogleTest a readable form of a case for its messages, and operationName serves the first of
// them. Refusals take a different form in each function: combineWithMask throws, isValidMask
// returns false, and invertBinaryDigits returns an empty optional.
const char* operationName(MaskOperation operation) {
  switch (operation) {
    case MaskOperation::orMask:
      return "OR";
    case MaskOperation::andMask:
      return "AND";
    case MaskOperation::xorMask:
      return "XOR";
  }
  // Reached only by a value that is none of the enumerators; without it such a value would run off
  // the end of a function that must return something.
  return "?";
}

struct MaskCase {
  std::u16string value;
  std::u16string mask;
  MaskOperation operation;
  std::u16string expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of MaskCase. The first case below prints as 4142_OR_0F.
void PrintTo(const MaskCase& c, std::ostream* out) {
  *out << printable(c.value) << '_' << operationName(c.operation) << '_' << printable(c.mask);
}

class CombineWithMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(CombineWithMaskTest, CombinesDigitByDigitAfterPadding) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(combineWithMask(c.value, c.mask, c.operation), c.expected);
}

// The shorter operand is filled with zeros on the left: 41 OR 100 is worked out as 041 OR 100 and
// gives 141. The result keeps the full padded width, so ABCDEF AND 1 is 000001 and not 1. An empty
// value counts as zeros to the width of the mask, hence F0 for OR and XOR but 00 for AND.
// Lower-case digits are accepted on either side and come out in upper case.
INSTANTIATE_TEST_SUITE_P(
    Cases, CombineWithMaskTest,
    testing::Values(MaskCase{u"4142", u"0F", MaskOperation::orMask, u"414F"},
                    MaskCase{u"41", u"100", MaskOperation::orMask, u"141"},
                    MaskCase{u"41", u"00", MaskOperation::andMask, u"00"},
                    MaskCase{u"4142", u"0f", MaskOperation::orMask, u"414F"},
                    MaskCase{u"ff", u"0F", MaskOperation::andMask, u"0F"},
                    MaskCase{u"A5C3", u"A5C3", MaskOperation::xorMask, u"0000"},
                    MaskCase{u"9", u"6", MaskOperation::xorMask, u"F"},
                    MaskCase{u"", u"F0", MaskOperation::orMask, u"F0"},
                    MaskCase{u"", u"F0", MaskOperation::xorMask, u"F0"},
                    MaskCase{u"", u"F0", MaskOperation::andMask, u"00"},
                    MaskCase{u"ABCDEF", u"1", MaskOperation::andMask, u"000001"}));

struct FailingMaskCase {
  std::u16string value;
  std::u16string mask;
};

void PrintTo(const FailingMaskCase& c, std::ostream* out) {
  *out << printable(c.value) << "_with_" << printable(c.mask);
}

class CombineWithMaskFailureTest : public testing::TestWithParam<FailingMaskCase> {};

// Any RuntimeFailure passes, as its kind is not compared. An exception of an unrelated type, or a
// normal return, fails the test.
TEST_P(CombineWithMaskFailureTest, FailsWithRuntimeFailure) {
  const FailingMaskCase& c = GetParam();
  EXPECT_THROW(combineWithMask(c.value, c.mask, MaskOperation::orMask), RuntimeFailure);
}

// A wrong digit is refused in the value as well as in the mask, and a space inside the value is
// not skipped. The two long cases are 32,767 units, one more than the longest accepted value
// tested below, and show that the limit holds for each operand.
INSTANTIATE_TEST_SUITE_P(Cases, CombineWithMaskFailureTest,
                         testing::Values(FailingMaskCase{u"Hors de la plage", u"0F"},
                                         FailingMaskCase{u"41 42", u"1"},
                                         FailingMaskCase{u"41", u"G"},
                                         FailingMaskCase{std::u16string(32767, u'1'), u"1"},
                                         FailingMaskCase{u"1", std::u16string(32767, u'0')}));

TEST(CombineWithMaskTest, LongestValueStillCombines) {
  const std::u16string value(32766, u'A');
  // The mask 5 is padded to 32,766 digits, so only the last digit changes: A OR 5 is 1010 OR 0101,
  // which is 1111 or F. The 32,765 digits before it meet zeros and stay A.
  EXPECT_EQ(combineWithMask(value, u"5", MaskOperation::orMask),
            std::u16string(32765, u'A') + u"F");
}

struct ValidityCase {
  std::u16string mask;
  bool valid;
};

void PrintTo(const ValidityCase& c, std::ostream* out) { *out << printable(c.mask); }

class IsValidMaskTest : public testing::TestWithParam<ValidityCase> {};

TEST_P(IsValidMaskTest, AcceptsHexadecimalDigitsOfEitherCaseOnly) {
  EXPECT_EQ(isValidMask(GetParam().mask), GetParam().valid);
}

// The empty mask is invalid here, although an empty value is accepted by combineWithMask. U+FF21
// is the full-width letter A: it looks like a digit but is not the ASCII letter, so it must be
// refused.
INSTANTIATE_TEST_SUITE_P(Cases, IsValidMaskTest,
                         testing::Values(ValidityCase{u"0123456789ABCDEF", true},
                                         ValidityCase{u"0f", true}, ValidityCase{u"abcdef", true},
                                         ValidityCase{u"", false}, ValidityCase{u"0 F", false},
                                         ValidityCase{u"G", false}, ValidityCase{u"-1", false},
                                         ValidityCase{u"Hors de la plage", false},
                                         ValidityCase{u"\u00E9", false},
                                         ValidityCase{u"\uFF21", false}));

struct InversionCase {
  std::u16string binary;
  // Empty optional when the text is refused, which keeps a refusal apart from the empty text that
  // an empty input gives.
  std::optional<std::u16string> expected;
};

void PrintTo(const InversionCase& c, std::ostream* out) { *out << printable(c.binary); }

class InvertBinaryDigitsTest : public testing::TestWithParam<InversionCase> {};

TEST_P(InvertBinaryDigitsTest, TurnsOverBinaryDigitsOnly) {
  EXPECT_EQ(invertBinaryDigits(GetParam().binary), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InvertBinaryDigitsTest,
                         testing::Values(InversionCase{u"01000001", u"10111110"},
                                         InversionCase{u"", u""}, InversionCase{u"0000", u"1111"},
                                         InversionCase{u"Hors de la plage", std::nullopt},
                                         InversionCase{u"0102", std::nullopt},
                                         InversionCase{u"01 1", std::nullopt}));

TEST(InvertBinaryDigitsTest, TwiceGivesTheTextBack) {
  const std::u16string binary = u"0100000101000010";
  // The inner result is dereferenced without a check, so the text must consist of binary digits
  // only; the outer result is compared as an optional and may be empty without harm.
  EXPECT_EQ(invertBinaryDigits(*invertBinaryDigits(binary)), binary);
}

}  // namespace
}  // namespace kodrel
