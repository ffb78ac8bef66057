// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/decimal_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "runtime/failure.h"
#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

// This is 2^96 - 1, the largest coefficient the type holds. The cases around it check which
// results fit, which lose fraction digits and which overflow.
constexpr char16_t kLargest[] = u"79228162514264337593543950335";

using test::failureOf;
using test::printable;

// Shorthand for operands and expected values, with the period as separator. It keeps the scale as
// written, so number(u"5.0") and number(u"5") are equal but print differently.
DecimalValue number(std::u16string_view text) { return DecimalValue::parse(text, u'.'); }

// One text that must be readable. The separator is part of the case because the same text can be
// valid with one separator and refused with another.
struct ParseCase {
  std::u16string_view text;
  char16_t separator;
  std::u16string_view shown;  // toText of the value read
};

// GoogleTest finds PrintTo through the namespace of its argument, so it must stay in the same
// namespace as the case type. The cast to char is enough because the separators used are ASCII.
void PrintTo(const ParseCase& c, std::ostream* out) {
  *out << '"' << printable(c.text) << "\" with '" << static_cast<char>(c.separator) << '\'';
}

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsTheNumber) {
  const auto& c = GetParam();
  // Compares texts rather than values, because equality ignores the scale: a lost zero in 5.0
  // would go unnoticed otherwise.
  EXPECT_EQ(printable(DecimalValue::parse(c.text, c.separator).toText()), printable(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseTest,
    testing::Values(
        ParseCase{u" 42 ", u'.', u"42"}, ParseCase{u"+5", u'.', u"5"}, ParseCase{u"-0", u'.', u"0"},
        ParseCase{u"-12.25", u'.', u"-12.25"}, ParseCase{u"5.0", u'.', u"5.0"},
        ParseCase{u"0.5", u'.', u"0.5"}, ParseCase{u"5,0", u',', u"5.0"},
        ParseCase{u"0,5", u',', u"0.5"}, ParseCase{u".5", u'.', u"0.5"},
        ParseCase{u"5.", u'.', u"5"}, ParseCase{u"0000000000000000000000000000000007", u'.', u"7"},
        ParseCase{kLargest, u'.', kLargest},
        ParseCase{u" -79228162514264337593543950335", u'.', u"-79228162514264337593543950335"},
        // Fraction digits past 28 places or past the coefficient's room are
        // rounded to nearest, ties to even.
        ParseCase{u"0.0000000000000000000000000001", u'.', u"0.0000000000000000000000000001"},
        ParseCase{u"0.00000000000000000000000000015", u'.', u"0.0000000000000000000000000002"},
        ParseCase{u"0.00000000000000000000000000025", u'.', u"0.0000000000000000000000000002"},
        ParseCase{u"0.000000000000000000000000000251", u'.', u"0.0000000000000000000000000003"},
        ParseCase{u"1.23456789012345678901234567895", u'.', u"1.2345678901234567890123456790"},
        ParseCase{u"79228162514264337593543950335.4", u'.', kLargest},
        ParseCase{u"79228162514264337593543950334.5", u'.', u"79228162514264337593543950334"},
        ParseCase{u"7922816251426433759354395033.54", u'.', u"7922816251426433759354395033.5"},
        // .55 would round the coefficient to 2^96: one place fewer holds it.
        ParseCase{u"7922816251426433759354395033.55", u'.', u"7922816251426433759354395034"}));

// One text that must be refused, with the kind of failure: typeMismatch for a malformed number,
// overflow for a well-formed one that is too large.
struct FailureCase {
  std::u16string_view text;
  char16_t separator;
  FailureKind kind;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << '"' << printable(c.text) << "\" with '" << static_cast<char>(c.separator) << '\'';
}

class ParseFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(ParseFailureTest, Fails) {
  const auto& c = GetParam();
  // failureOf runs the call and gives the kind of its failure, or nullopt when there was none, so
  // a text that is wrongly accepted fails the comparison too.
  EXPECT_EQ(failureOf([&] { DecimalValue::parse(c.text, c.separator); }), c.kind);
}

// The form is judged before the size: a long run of digits ending in x is a type mismatch, not an
// overflow. Rounding can also overflow: ...335.5 is a tie after an odd digit, so it would go up to
// 2^96, whereas ...335.4 in the suite above rounds down and fits.
INSTANTIATE_TEST_SUITE_P(
    Refused, ParseFailureTest,
    testing::Values(FailureCase{u"abc", u'.', FailureKind::typeMismatch},
                    FailureCase{u"", u'.', FailureKind::typeMismatch},
                    FailureCase{u" ", u'.', FailureKind::typeMismatch},
                    FailureCase{u"1.2.3", u'.', FailureKind::typeMismatch},
                    FailureCase{u"--1", u'.', FailureKind::typeMismatch},
                    FailureCase{u".", u'.', FailureKind::typeMismatch},
                    FailureCase{u"-", u'.', FailureKind::typeMismatch},
                    FailureCase{u"1 2", u'.', FailureKind::typeMismatch},
                    FailureCase{u"5.0", u',', FailureKind::typeMismatch},
                    FailureCase{u"12a", u'.', FailureKind::typeMismatch},
                    FailureCase{u"99999999999999999999999999999x", u'.', FailureKind::typeMismatch},
                    FailureCase{u"79228162514264337593543950336", u'.', FailureKind::overflow},
                    FailureCase{u"-79228162514264337593543950336", u'.', FailureKind::overflow},
                    FailureCase{u"79228162514264337593543950335.5", u'.', FailureKind::overflow},
                    FailureCase{u"100000000000000000000000000000000", u'.',
                                FailureKind::overflow}));

// Zero has no sign here, whichever way it was written, and a default-constructed value is that
// same zero.
TEST(DecimalValueTest, MinusZeroIsPlainZero) {
  const DecimalValue zero = number(u"-0");
  EXPECT_TRUE(zero.isZero());
  EXPECT_FALSE(zero.isNegative());
  EXPECT_EQ(zero, DecimalValue());
}

struct WholeCase {
  std::u16string_view text;
  // The empty text can serve as the failure mark because no value has an empty text.
  std::u16string_view value;  // the value's text, or empty when reading fails
};

void PrintTo(const WholeCase& c, std::ostream* out) { *out << '"' << printable(c.text) << '"'; }

class ParseWholeTest : public testing::TestWithParam<WholeCase> {};

// The failure is always a type mismatch in these cases. The success branch compares by value, so
// it does not say which scale parseWhole keeps.
TEST_P(ParseWholeTest, AcceptsOnlyZeroFractionDigits) {
  const WholeCase& c = GetParam();
  if (c.value.empty()) {
    EXPECT_EQ(failureOf([&] { DecimalValue::parseWhole(c.text, u'.'); }),
              FailureKind::typeMismatch);
  } else {
    EXPECT_EQ(DecimalValue::parseWhole(c.text, u'.'), number(c.value));
  }
}

// The separator is judged before the fraction: with a comma as separator, 5.0 is refused although
// its fraction is zero, because the period is then just a foreign character.
TEST(ParseWholeSeparatorTest, ReadsTheFractionAfterTheSeparatorGiven) {
  EXPECT_EQ(DecimalValue::parseWhole(u"5,0", u','), number(u"5"));
  EXPECT_EQ(failureOf([] { DecimalValue::parseWhole(u"5,5", u','); }), FailureKind::typeMismatch);
  EXPECT_EQ(failureOf([] { DecimalValue::parseWhole(u"5.0", u','); }), FailureKind::typeMismatch);
}

// The fraction must be judged from the digits as written, not from the rounded value:
// 1.00000000000000000000000000001 has 29 places, and plain parsing would round it to 1 and hide
// the last digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseWholeTest,
    testing::Values(WholeCase{u" 42 ", u"42"}, WholeCase{u"5.0", u"5"}, WholeCase{u"5.", u"5"},
                    WholeCase{u"-0.000", u"0"},
                    WholeCase{u"79228162514264337593543950335.000000",
                              u"79228162514264337593543950335"},
                    WholeCase{u"5.5", u""},
                    // Digits past what the coefficient holds, which reading rounds away.
                    WholeCase{u"12345678901234567890123456789.5", u""},
                    WholeCase{u"1.00000000000000000000000000001", u""},
                    WholeCase{u"0.00000000000000000000000000001", u""}));

// The order matters: PrintTo uses the enumerator as an index into its table of symbols, so a new
// or moved entry must be matched there, and a new one also needs a case in apply().
enum class Operation { add, subtract, multiply, divide };

struct ArithmeticCase {
  std::u16string_view a;
  Operation operation;
  std::u16string_view b;
  std::u16string_view result;  // the result's text, or empty when it fails
  // Read only when result is empty. Overflow is the default because the failing rows, except
  // division by zero, overflow.
  FailureKind kind = FailureKind::overflow;
};

void PrintTo(const ArithmeticCase& c, std::ostream* out) {
  constexpr const char* kSymbols[] = {" + ", " - ", " * ", " / "};
  *out << printable(c.a) << kSymbols[static_cast<int>(c.operation)] << printable(c.b);
}

// Turns the operation stored in a case into the real operator, so that one test body serves sums,
// products and quotients. Failures of the operator pass through to the caller.
DecimalValue apply(const DecimalValue& a, Operation operation, const DecimalValue& b) {
  switch (operation) {
    case Operation::add:
      return a + b;
    case Operation::subtract:
      return a - b;
    case Operation::multiply:
      return a * b;
    case Operation::divide:
      return a / b;
  }
  // Reached only with a value outside the enumeration, since each enumerator returns above. It
  // gives the function a result on that path.
  return a;
}

class ArithmeticTest : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(ArithmeticTest, GivesTheResultOrFails) {
  const auto& c = GetParam();
  // The operands are read outside failureOf, so a mistyped operand cannot pass for the expected
  // failure of the operation.
  const DecimalValue a = number(c.a);
  const DecimalValue b = number(c.b);
  if (c.result.empty()) {
    EXPECT_EQ(failureOf([&] { apply(a, c.operation, b); }), c.kind);
  } else {
    // Comparing texts checks the scale of the result as well as its value, such as 0.0 against 0
    // in the products.
    EXPECT_EQ(printable(apply(a, c.operation, b).toText()), printable(c.result));
  }
}

// Sums are exact while they fit. 7922816251426433759354395033.5 + 0.05 is ...033.55, which needs
// too many digits. With one place the tie goes up to ...033.6, whose coefficient is exactly 2^96
// and still too large, so the scale drops to 0 and the result is ...034. When no place is left to
// give up, as with the largest value plus 0.5, the sum overflows.
INSTANTIATE_TEST_SUITE_P(
    Sums, ArithmeticTest,
    testing::Values(
        ArithmeticCase{u"1", Operation::add, u"2", u"3"},
        ArithmeticCase{u"79228162514264337593543950334", Operation::add, u"1", kLargest},
        ArithmeticCase{kLargest, Operation::add, u"1", u""},
        ArithmeticCase{u"-5", Operation::add, u"3", u"-2"},
        ArithmeticCase{u"5", Operation::add, u"-5", u"0"},
        ArithmeticCase{u"1.5", Operation::add, u"2.25", u"3.75"},
        ArithmeticCase{u"0.1", Operation::add, u"0.2", u"0.3"},
        // Exact sums that need more room than the coefficient has are rounded
        // at a smaller scale.
        ArithmeticCase{u"79228162514264337593543950334", Operation::add, u"0.5",
                       u"79228162514264337593543950334"},
        ArithmeticCase{u"79228162514264337593543950334", Operation::add, u"0.6", kLargest},
        ArithmeticCase{kLargest, Operation::add, u"0.5", u""},
        ArithmeticCase{u"7922816251426433759354395033.5", Operation::add, u"0.05",
                       u"7922816251426433759354395034"},
        ArithmeticCase{u"1", Operation::subtract, u"2", u"-1"},
        ArithmeticCase{u"-1", Operation::subtract, u"-1", u"0"},
        ArithmeticCase{u"0.3", Operation::subtract, u"0.1", u"0.2"},
        ArithmeticCase{u"1", Operation::subtract, u"2.5", u"-1.5"},
        ArithmeticCase{u"0.5", Operation::add, u"-2", u"-1.5"},
        ArithmeticCase{u"1", Operation::subtract, u"0.0000000000000000000000000001",
                       u"0.9999999999999999999999999999"},
        ArithmeticCase{u"-79228162514264337593543950335", Operation::subtract, u"1", u""}));

// The scales of the factors add up, so 1.5 * 1.5 has two places, and 0.5 times minus zero gives
// 0.0 without a sign. The powers of two let the product outgrow 32 and then 64 bits. Twice
// 39614081257132168796771975168 is 2^96, one more than fits. 3 and 0.5 at the smallest scale give
// 1.5 units, a tie that goes to the even 2.
INSTANTIATE_TEST_SUITE_P(
    Products, ArithmeticTest,
    testing::Values(
        ArithmeticCase{u"65536", Operation::multiply, u"65536", u"4294967296"},
        ArithmeticCase{u"4294967296", Operation::multiply, u"4294967296", u"18446744073709551616"},
        ArithmeticCase{u"18446744073709551616", Operation::multiply, u"4294967295",
                       u"79228162495817593519834398720"},
        ArithmeticCase{kLargest, Operation::multiply, u"1", kLargest},
        ArithmeticCase{kLargest, Operation::multiply, u"2", u""},
        ArithmeticCase{u"2", Operation::multiply, u"39614081257132168796771975168", u""},
        ArithmeticCase{u"-3", Operation::multiply, u"4", u"-12"},
        ArithmeticCase{u"-3", Operation::multiply, u"-4", u"12"},
        ArithmeticCase{u"1.5", Operation::multiply, u"1.5", u"2.25"},
        ArithmeticCase{u"0.0000000000000000000000000003", Operation::multiply, u"0.5",
                       u"0.0000000000000000000000000002"},
        ArithmeticCase{u"7922816251426433759354395033.5", Operation::multiply, u"10", kLargest},
        ArithmeticCase{u"0.5", Operation::multiply, u"-0", u"0.0"}));

// A quotient keeps as many places as the coefficient allows. 12676506002282294014967032055 / 16 is
// ...503.4375: two places would need the coefficient 79228162514264337593543950344, nine above the
// largest, so one place remains and the result is ...503.4. Thirds stop at 28 places, where 2 / 3
// rounds its last digit up to 7. Division by zero is an invalid argument and not an overflow.
INSTANTIATE_TEST_SUITE_P(
    Quotients, ArithmeticTest,
    testing::Values(
        // Exact ...895.9375 keeps the one fractional digit that fits.
        ArithmeticCase{kLargest, Operation::divide, u"16", u"4951760157141521099596496895.9"},
        // Exact ...167.5 has no room for a fractional digit: the even neighbour.
        ArithmeticCase{kLargest, Operation::divide, u"2", u"39614081257132168796771975168"},
        ArithmeticCase{u"12676506002282294014967032055", Operation::divide, u"16",
                       u"792281625142643375935439503.4"},
        ArithmeticCase{u"4096", Operation::divide, u"16", u"256"},
        ArithmeticCase{u"10", Operation::divide, u"4", u"2.5"},
        ArithmeticCase{u"-7", Operation::divide, u"2", u"-3.5"},
        ArithmeticCase{u"1", Operation::divide, u"8", u"0.125"},
        // An exact quotient drops the zeros its scale leaves at the end.
        ArithmeticCase{u"0.20", Operation::divide, u"2", u"0.1"},
        ArithmeticCase{u"3.00", Operation::divide, u"1.5", u"2"},
        ArithmeticCase{u"1", Operation::divide, u"3", u"0.3333333333333333333333333333"},
        ArithmeticCase{u"2", Operation::divide, u"3", u"0.6666666666666666666666666667"},
        ArithmeticCase{u"1", Operation::divide, u"0.0000000000000000000000000001",
                       u"10000000000000000000000000000"},
        // ...33.5555: one decimal would round the coefficient up to 2^96.
        ArithmeticCase{u"71305346262837903834189555302", Operation::divide, u"9",
                       u"7922816251426433759354395034"},
        ArithmeticCase{kLargest, Operation::divide, u"0.5", u""},
        ArithmeticCase{u"1", Operation::divide, u"0", u"", FailureKind::invalidArgument}));

TEST(DecimalValueTest, SumsOfIntegerProductsStayIntegers) {
  // Every power of two up to 2^95, read from its digits and added up the way
  // the conversions do, gives 2^96 - 1 with no fractional digits.
  DecimalValue total;
  // Kept as an integer beside the decimal total, so each weight is exact before it is turned into
  // text and read back.
  UInt96 power = 1;
  for (int position = 0; position < 96; ++position) {
    const std::string digits = power.toString();
    // The digits are ASCII, so widening each char to char16_t gives the right text. The temporary
    // string lives until the end of this statement, long enough for number() to read it.
    const DecimalValue weight = number(std::u16string(digits.begin(), digits.end()));
    // Multiplying by 1 changes no value but sends every weight through the multiplication too. The
    // total runs 1, 3, 7 and so on, one less than the next power of two, and so reaches the
    // largest value without overflowing.
    total = total + DecimalValue::fromInteger(1) * weight;
    // The shift after position 95 moves the only set bit out of the 96; its result is never read.
    power <<= 1;
  }
  EXPECT_TRUE(total.isInteger());
  // Checks the representation and not only the value: a scale picked up along the way would show
  // as zeros after the point in toText.
  EXPECT_EQ(total.scale(), 0);
  EXPECT_EQ(printable(total.toText()), printable(kLargest));
}

// The same values drive both rounding tests, which puts the two rules side by side: 1.5 has the
// floor 1 but rounds to 2.
struct UnaryCase {
  std::u16string_view value;
  std::u16string_view floor;
  std::optional<std::int16_t> rounded;  // toInt16, or nothing for overflow
};

void PrintTo(const UnaryCase& c, std::ostream* out) { *out << printable(c.value); }

class RoundingTest : public testing::TestWithParam<UnaryCase> {};

// The integer part goes towards minus infinity and does not just cut the fraction off: -2.5 gives
// -3, and even the smallest negative fraction gives -1.
TEST_P(RoundingTest, IntegerPartIsTheFloor) {
  const auto& c = GetParam();
  const DecimalValue floor = number(c.value).integerPart();
  EXPECT_EQ(printable(floor.toText()), printable(c.floor));
  EXPECT_TRUE(floor.isInteger());
}

TEST_P(RoundingTest, ToInt16RoundsTiesToEven) {
  const auto& c = GetParam();
  std::int16_t result = 0;
  const auto failure = failureOf([&] { result = number(c.value).toInt16(); });
  if (c.rounded) {
    // The failure is checked as well as the result, because result starts at 0: in rows that
    // expect 0, a failed conversion would otherwise look like a success.
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_EQ(result, *c.rounded);
  } else {
    EXPECT_EQ(failure, FailureKind::overflow);
  }
}

// The range is applied after rounding. 32767.5 is a tie that goes to the even 32768 and overflows,
// while -32768.5 goes to the even -32768 and fits. -32768.51 is past the tie, rounds to -32769 and
// overflows.
INSTANTIATE_TEST_SUITE_P(Values, RoundingTest,
                         testing::Values(UnaryCase{u"0.5", u"0", 0}, UnaryCase{u"1.5", u"1", 2},
                                         UnaryCase{u"2.5", u"2", 2}, UnaryCase{u"2.51", u"2", 3},
                                         UnaryCase{u"15.5", u"15", 16}, UnaryCase{u"-2", u"-2", -2},
                                         UnaryCase{u"-2.5", u"-3", -2},
                                         UnaryCase{u"-3.5", u"-4", -4},
                                         UnaryCase{u"-0.5", u"-1", 0},
                                         UnaryCase{u"-0.0000000000000000000000000001", u"-1", 0},
                                         UnaryCase{u"32767.4", u"32767", 32767},
                                         UnaryCase{u"32767.5", u"32767", std::nullopt},
                                         UnaryCase{u"-32768.5", u"-32769", -32768},
                                         UnaryCase{u"-32768.51", u"-32769", std::nullopt},
                                         UnaryCase{u"-32769", u"-32769", std::nullopt},
                                         UnaryCase{kLargest, kLargest, std::nullopt}));

// The first value must be strictly below the second; equal values at different scales have their
// own test.
struct OrderCase {
  std::u16string_view lower;
  std::u16string_view higher;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
  *out << printable(c.lower) << " < " << printable(c.higher);
}

class OrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(OrderTest, ComparesByValue) {
  const auto& c = GetParam();
  const DecimalValue lower = number(c.lower);
  const DecimalValue higher = number(c.higher);
  EXPECT_LT(lower, higher);
  EXPECT_GT(higher, lower);
  EXPECT_NE(lower, higher);
}

INSTANTIATE_TEST_SUITE_P(Pairs, OrderTest,
                         testing::Values(OrderCase{u"-1", u"0"}, OrderCase{u"0.1", u"0.2"},
                                         OrderCase{u"-0.2", u"-0.1"}, OrderCase{u"1.99", u"2"},
                                         OrderCase{u"-2", u"-1.99"},
                                         OrderCase{u"7922816251426433759354395033.5", kLargest},
                                         OrderCase{u"-79228162514264337593543950335", kLargest}));

TEST(DecimalValueTest, EqualValuesAtDifferentScalesAreEqual) {
  EXPECT_EQ(number(u"1.0"), number(u"1"));
  EXPECT_EQ(number(u"-0.00"), number(u"0"));
  // The ordering is strong although the two values print differently, so equal here means equal in
  // value, not identical in every respect.
  EXPECT_EQ(number(u"2.50") <=> number(u"2.5"), std::strong_ordering::equal);
}

TEST(DecimalValueTest, BuildsFromIntegersAndParts) {
  // The magnitude of INT64_MIN is one more than INT64_MAX, so it cannot be had by negating the
  // value as a signed 64-bit integer.
  EXPECT_EQ(printable(DecimalValue::fromInteger(INT64_MIN).toText()), "-9223372036854775808");
  EXPECT_EQ(printable(DecimalValue::fromInteger(15).toText()), "15");
  // The parts are the sign, the coefficient and the number of decimal places: 12345 with 3 places
  // is 12.345.
  EXPECT_EQ(printable(DecimalValue::fromParts(true, 12345, 3).toText()), "-12.345");
  // Minus zero loses its sign here too, as it does when read from text.
  EXPECT_FALSE(DecimalValue::fromParts(true, 0, 3).isNegative());
  // The scale may run from 0 to 28; one step outside either end is refused as an invalid argument.
  EXPECT_EQ(failureOf([] { DecimalValue::fromParts(false, 1, 29); }), FailureKind::invalidArgument);
  EXPECT_EQ(failureOf([] { DecimalValue::fromParts(false, 1, -1); }), FailureKind::invalidArgument);
}

}  // namespace
}  // namespace kodrel
