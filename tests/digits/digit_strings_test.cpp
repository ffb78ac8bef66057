// SPDX-License-Identifier: GPL-3.0-or-later
#include "digits/digit_strings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

using test::printable;

struct BinaryCase {
  const char16_t* a;
  const char16_t* b;
  int radix;
  const char16_t* expected;
};

void PrintTo(const BinaryCase& c, std::ostream* os) {
  *os << '"' << printable(c.a) << "\", \"" << printable(c.b) << "\" radix " << c.radix;
}

class AddDigitStrings : public testing::TestWithParam<BinaryCase> {};

TEST_P(AddDigitStrings, GivesTheSumWithTheLongerOperandsLength) {
  const BinaryCase& c = GetParam();
  EXPECT_EQ(addDigitStrings(c.a, c.b, c.radix), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddDigitStrings,
    testing::Values(BinaryCase{u"999", u"1", 10, u"1000"}, BinaryCase{u"1", u"999", 10, u"1000"},
                    BinaryCase{u"FF", u"1", 16, u"100"}, BinaryCase{u"1", u"1", 2, u"10"},
                    BinaryCase{u"12", u"3", 4, u"21"}, BinaryCase{u"007", u"5", 10, u"012"},
                    BinaryCase{u"00", u"0", 10, u"00"}, BinaryCase{u"", u"5", 10, u"5"},
                    BinaryCase{u"5", u"", 10, u"5"}, BinaryCase{u"", u"", 10, u""}));

class MultiplyDigitStrings : public testing::TestWithParam<BinaryCase> {};

TEST_P(MultiplyDigitStrings, GivesTheProductWithTheSchoolbookLength) {
  const BinaryCase& c = GetParam();
  EXPECT_EQ(multiplyDigitStrings(c.a, c.b, c.radix), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MultiplyDigitStrings,
    testing::Values(BinaryCase{u"16", u"16", 10, u"256"}, BinaryCase{u"012", u"3", 10, u"036"},
                    BinaryCase{u"0", u"5", 10, u"0"}, BinaryCase{u"123", u"0", 10, u"0"},
                    BinaryCase{u"0", u"123", 10, u"0"}, BinaryCase{u"5", u"100", 10, u"500"},
                    BinaryCase{u"100", u"5", 10, u"500"}, BinaryCase{u"FF", u"FF", 16, u"FE01"},
                    BinaryCase{u"99", u"99", 10, u"9801"}, BinaryCase{u"1010", u"11", 2, u"11110"},
                    BinaryCase{u"007", u"007", 10, u"049"}, BinaryCase{u"05", u"5", 10, u"25"},
                    BinaryCase{u"009", u"9", 10, u"081"}, BinaryCase{u"1", u"0000", 10, u"0000"},
                    BinaryCase{u"0000", u"00", 10, u"00"}, BinaryCase{u"10", u"10", 10, u"100"},
                    BinaryCase{u"00", u"10", 10, u"000"}, BinaryCase{u"12345", u"000", 10, u"000"},
                    BinaryCase{u"000", u"12345", 10, u"000"},
                    BinaryCase{u"777", u"77", 8, u"76701"}));

struct PowerCase {
  const char16_t* base;
  int exponent;
  int radix;
  const char16_t* expected;
};

void PrintTo(const PowerCase& c, std::ostream* os) {
  *os << '"' << printable(c.base) << "\" ^ " << c.exponent << " radix " << c.radix;
}

class PowerDigitString : public testing::TestWithParam<PowerCase> {};

TEST_P(PowerDigitString, GivesTheExactPower) {
  const PowerCase& c = GetParam();
  EXPECT_EQ(powerDigitString(c.base, c.exponent, c.radix), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PowerDigitString,
    testing::Values(PowerCase{u"2", 0, 10, u"1"}, PowerCase{u"0", 0, 10, u"1"},
                    PowerCase{u"", 0, 10, u"1"}, PowerCase{u"2", 1, 10, u"2"},
                    PowerCase{u"007", 1, 10, u"007"}, PowerCase{u"2", 2, 10, u"4"},
                    PowerCase{u"007", 2, 10, u"049"}, PowerCase{u"007", 3, 10, u"343"},
                    PowerCase{u"3", 13, 10, u"1594323"},
                    PowerCase{u"2", 64, 10, u"18446744073709551616"},
                    PowerCase{u"2", 95, 10, u"39614081257132168796771975168"},
                    PowerCase{u"16", 23, 10, u"4951760157141521099596496896"},
                    PowerCase{u"2", 96, 10, u"79228162514264337593543950336"},
                    PowerCase{u"16", 24, 10, u"79228162514264337593543950336"},
                    PowerCase{u"10", 10, 2, u"10000000000"}, PowerCase{u"F", 3, 16, u"D2F"},
                    PowerCase{u"2", 200, 10,
                              u"1606938044258990275541962092341162602522202993782792835301376"}));

// The operations written the plain way: reversed texts, partial products and
// sums built one character in front at a time. The library must give the
// same texts, leading zeros and all.
int value(char16_t c) { return c <= u'9' ? c - u'0' : c - u'A' + 10; }
char16_t digit(int v) { return u"0123456789ABCDEF"[v]; }

std::u16string plainAdd(std::u16string a, std::u16string b, int radix) {
  std::u16string l(a.rbegin(), a.rend());
  std::u16string s(b.rbegin(), b.rend());
  if (l.size() < s.size()) std::swap(l, s);
  std::u16string result;
  int carry = 0;
  for (std::size_t k = 0; k < l.size(); ++k) {
    int sum = carry + value(l[k]) + (k < s.size() ? value(s[k]) : 0);
    carry = sum >= radix ? 1 : 0;
    result.insert(result.begin(), digit(sum - carry * radix));
  }
  if (carry == 1) result.insert(result.begin(), u'1');
  return result;
}

std::u16string plainMultiply(std::u16string a, std::u16string b, int radix) {
  std::u16string l(a.rbegin(), a.rend());
  std::u16string s(b.rbegin(), b.rend());
  if (l.size() < s.size()) std::swap(l, s);
  std::u16string result;
  for (std::size_t k = 0; k < s.size(); ++k) {
    const int d = value(s[k]);
    std::u16string partial = d == 0 ? u"0" : u"";
    int carry = 0;
    for (std::size_t j = 0; d != 0 && j < l.size(); ++j) {
      int p = d * value(l[j]) + carry;
      carry = p / radix;
      partial.insert(partial.begin(), digit(p - carry * radix));
    }
    if (carry != 0) partial.insert(partial.begin(), digit(carry));
    result = k == 0 ? partial : plainAdd(result, partial + std::u16string(k, u'0'), radix);
  }
  return result;
}

std::u16string plainPower(const std::u16string& base, int exponent, int radix) {
  if (exponent == 0) return u"1";
  if (exponent == 1) return base;
  int n = 0;
  for (int x = exponent; x > 1; x /= 2) ++n;
  std::vector<std::u16string> squares{base};
  for (int j = 1; j < n; ++j)
    squares.push_back(plainMultiply(squares.back(), squares.back(), radix));
  std::u16string result = plainMultiply(squares.back(), squares.back(), radix);
  const int e = exponent - (1 << n);
  for (int k = 30; k >= 0; --k) {
    if ((e >> k) & 1) result = plainMultiply(result, squares[k], radix);
  }
  return result;
}

// Random digits with up to two leading zeros; one operand in three is mostly
// zeros, so that zero partial products and all-zero operands come up.
std::u16string randomDigits(std::mt19937& random, int radix, int maxLength) {
  const int length = std::uniform_int_distribution<int>(1, maxLength)(random);
  const int leadingZeros = std::uniform_int_distribution<int>(0, 2)(random);
  const bool sparse = random() % 3 == 0;
  std::u16string text(leadingZeros, u'0');
  std::uniform_int_distribution<int> d(0, radix - 1);
  for (int i = 0; i < length; ++i) text += digit(sparse && random() % 5 != 0 ? 0 : d(random));
  return text;
}

TEST(DigitStringsAgainstPlainArithmetic, AgreeOnRandomOperandsInEveryRadix) {
  std::mt19937 random(20261213);
  for (int radix = 2; radix <= 16; ++radix) {
    for (int round = 0; round < 100; ++round) {
      const std::u16string a = randomDigits(random, radix, 40);
      const std::u16string b = randomDigits(random, radix, 40);
      ASSERT_EQ(addDigitStrings(a, b, radix), plainAdd(a, b, radix));
      ASSERT_EQ(multiplyDigitStrings(a, b, radix), plainMultiply(a, b, radix));
    }
    for (int round = 0; round < 10; ++round) {
      const std::u16string base = randomDigits(random, radix, 3);
      const int exponent = std::uniform_int_distribution<int>(0, 40)(random);
      ASSERT_EQ(powerDigitString(base, exponent, radix), plainPower(base, exponent, radix));
    }
  }
}

TEST(DigitStringsAgainstPlainArithmetic, AgreeBeyondTheInlineDigitBuffers) {
  std::mt19937 random(7);
  const std::u16string a = randomDigits(random, 10, 300);
  const std::u16string b = randomDigits(random, 10, 300);
  EXPECT_EQ(multiplyDigitStrings(a, b, 10), plainMultiply(a, b, 10));
  EXPECT_EQ(powerDigitString(u"07", 150, 10), plainPower(u"07", 150, 10));
}

}  // namespace
}  // namespace kodrel
