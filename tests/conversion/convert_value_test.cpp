// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "conversion/conversions.h"
#include "runtime/decimal_value.h"
#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

using namespace std::literals;
using test::printable;
using test::repeat;

// Checks convertValue with tables that give a text, the notations to convert from and to, and the
// expected result. One table covers the choice of conversion and four more cover one source
// notation each, all run by the same ConvertValue test with default settings. Refused input is an
// expected value like any other, the text outOfRange, while an unknown notation gives an empty
// text. The separate tests at the end cover what a table row cannot express: two calls in
// sequence, another decimal separator, and a character set that does not exist.
const std::u16string outOfRange(OUT_OF_RANGE_TEXT);
// 2 to the power 96 less 1, the greatest number a decimal result can hold: 96 binary ones, 24
// digits F or twelve bytes FF. It must be defined above the tables, which copy it while the file's
// variables are initialised in order.
const std::u16string largest = u"79228162514264337593543950335";

// The notations are plain integers, so a case can also pass numbers that stand for no notation,
// such as 4 or -1.
struct ConvertCase {
  std::u16string text;
  std::int32_t from;
  std::int32_t to;
  std::u16string expected;
};

void PrintTo(const ConvertCase& c, std::ostream* os) {
  *os << '"' << printable(c.text) << "\" " << c.from << " -> " << c.to;
}

class ConvertValue : public testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertValue, GivesTheValueInTheTargetNotation) {
  const ConvertCase& c = GetParam();
  // The empty braces select the default settings, and the tables depend on them: characters are
  // read as Windows-1252 and the decimal separator is a point.
  const std::u16string result = convertValue(c.text, c.from, c.to, {});
  EXPECT_EQ(result, c.expected) << "gave \"" << printable(result) << "\", expected \""
                                << printable(c.expected) << '"';
}

// Equal notations return the text unchanged and unchecked, even for 4G or for the unknown notation
// 7. When they differ, an unknown one on either side gives an empty text, not outOfRange. AB is
// the bytes 41 42, so its number is 0x4142 or 16706. The thirteen letters need more than 96 bits
// and are refused.
const ConvertCase dispatcherCases[] = {
    {u"AB", characterText, characterText, u"AB"},
    {u"x", 7, 7, u"x"},
    {u"4G", hexadecimal, hexadecimal, u"4G"},
    {u"AB", characterText, decimal, u"16706"},
    {u"AB", characterText, hexadecimal, u"4142"},
    {u"AB", characterText, binary, u"0100000101000010"},
    {u"", decimal, characterText, u""},
    {u"", decimal, hexadecimal, u""},
    {u"", decimal, binary, u""},
    {u"abc", decimal, hexadecimal, outOfRange},
    {u"4G", hexadecimal, characterText, outOfRange},
    {u"4G", hexadecimal, binary, outOfRange},
    {u"10 1", binary, hexadecimal, outOfRange},
    {u"ABCDEFGHIJKLM", characterText, decimal, outOfRange},
    {u"x", 4, characterText, u""},
    {u"x", characterText, 4, u""},
    {u"x", -1, hexadecimal, u""},
};
// The first argument becomes part of the test names, so each table that feeds ConvertValue needs a
// different one.
INSTANTIATE_TEST_SUITE_P(Dispatcher, ConvertValue, testing::ValuesIn(dispatcherCases));

// An empty text gives a single 0 in every notation, while the character U+0000 gives the full byte
// 00. The s suffix keeps that character; without it the literal would end there and test the empty
// text instead. U+0080 is refused because the byte 80 belongs to the euro sign. The last rows set
// the decimal limit: a leading zero byte does not count, but 1 followed by twelve zero bytes is 2
// to the power 96, one too many.
const ConvertCase characterCases[] = {
    {u"", characterText, hexadecimal, u"0"},
    {u"", characterText, binary, u"0"},
    {u"", characterText, decimal, u"0"},
    {u"\n", characterText, hexadecimal, u"0A"},
    {u"\0"s, characterText, hexadecimal, u"00"},
    {u" ", characterText, hexadecimal, u"20"},
    {u" ", characterText, binary, u"00100000"},
    {u"A", characterText, binary, u"01000001"},
    {u"é€œŒ’ÿ", characterText, hexadecimal, u"E9809C8C92FF"},
    {u"€", characterText, binary, u"10000000"},
    {u"\u0081\u008D\u008F\u0090\u009D", characterText, hexadecimal, u"818D8F909D"},
    {u"中", characterText, hexadecimal, outOfRange},
    {u"a→b", characterText, binary, outOfRange},
    {u"\U0001F600", characterText, decimal, outOfRange},
    {u"\xD800"s, characterText, hexadecimal, outOfRange},
    {u"\u0080", characterText, hexadecimal, outOfRange},
    {repeat(u"\xFF", 12), characterText, decimal, largest},
    {u"\0"s + repeat(u"\xFF", 12), characterText, decimal, largest},
    {u"\1"s + repeat(u"\0"s, 12), characterText, decimal, outOfRange},
};
INSTANTIATE_TEST_SUITE_P(FromCharacters, ConvertValue, testing::ValuesIn(characterCases));

// Towards characters, an odd number of digits is completed with a zero in front, so 414 is read as
// the bytes 04 14. Towards binary nothing is added: each digit gives four bits, and a becomes
// 1010. Spaces are refused, unlike in decimal texts. Towards decimal the value counts and not the
// length: 25 digits with a leading zero still fit, but a 1 followed by 24 zeros does not.
const ConvertCase hexadecimalCases[] = {
    {u"", hexadecimal, characterText, u""},
    {u"", hexadecimal, binary, u""},
    {u"", hexadecimal, decimal, u""},
    {u"4142", hexadecimal, characterText, u"AB"},
    {u"414", hexadecimal, characterText, u"\x04\x14"},
    {u"100", hexadecimal, characterText, u"\1\0"s},
    {u"0", hexadecimal, characterText, u"\0"s},
    {u"6a", hexadecimal, characterText, u"j"},
    {u"a", hexadecimal, characterText, u"\n"},
    {u"809c9D", hexadecimal, characterText, u"€œ\u009D"},
    {u" 1", hexadecimal, characterText, outOfRange},
    {u"1 ", hexadecimal, characterText, outOfRange},
    {u"0F", hexadecimal, binary, u"00001111"},
    {u"a", hexadecimal, binary, u"1010"},
    {u"4142", hexadecimal, binary, u"0100000101000010"},
    {u" ", hexadecimal, binary, outOfRange},
    {u"4142", hexadecimal, decimal, u"16706"},
    {u"ff", hexadecimal, decimal, u"255"},
    {u"000", hexadecimal, decimal, u"0"},
    {u"FFFFFFFFFFFFFFFFFFFFFFFF", hexadecimal, decimal, largest},
    {u"0FFFFFFFFFFFFFFFFFFFFFFFF", hexadecimal, decimal, largest},
    {u"0000000001" + repeat(u"0", 24), hexadecimal, decimal, outOfRange},
    {u"4G", hexadecimal, decimal, outOfRange},
};
INSTANTIATE_TEST_SUITE_P(FromHexadecimal, ConvertValue, testing::ValuesIn(hexadecimalCases));

// An empty text has a different result for each target: the digit 0, one U+0000 character, or an
// empty text. Bits are grouped from the right and the first group is completed with zeros, by
// fours for hexadecimal and by eights for characters. So 000100000 splits into 0, 0010 and 0000
// and gives 020, and 101000001 gives the bytes 01 and 41.
const ConvertCase binaryCases[] = {
    {u"", binary, hexadecimal, u"0"},
    {u"", binary, characterText, u"\0"s},
    {u"", binary, decimal, u""},
    {u"00000001", binary, hexadecimal, u"01"},
    {u"1", binary, hexadecimal, u"1"},
    {u"101", binary, hexadecimal, u"5"},
    {u"10000", binary, hexadecimal, u"10"},
    {u"000100000", binary, hexadecimal, u"020"},
    {u"0100000101000010", binary, hexadecimal, u"4142"},
    {u"9999", binary, hexadecimal, outOfRange},
    {u"0012", binary, hexadecimal, outOfRange},
    {u"2", binary, hexadecimal, outOfRange},
    {u"0100000101000010", binary, characterText, u"AB"},
    {u"1000001", binary, characterText, u"A"},
    {u"1", binary, characterText, u"\1"},
    {u"101000001", binary, characterText, u"\1A"},
    {u"12", binary, characterText, outOfRange},
    {u"0100000101000010", binary, decimal, u"16706"},
    {u"0000", binary, decimal, u"0"},
    {repeat(u"1", 96), binary, decimal, largest},
    {u"0" + repeat(u"1", 96), binary, decimal, largest},
    {u"1" + repeat(u"0", 96), binary, decimal, outOfRange},
    {u"12", binary, decimal, outOfRange},
    {u"9", binary, decimal, outOfRange},
    {u"1 0", binary, decimal, outOfRange},
};
INSTANTIATE_TEST_SUITE_P(FromBinary, ConvertValue, testing::ValuesIn(binaryCases));

// A number has no width, so its digits come out without leading zeros: 16706 gives 15 binary
// digits here, against 16 when it comes from the text AB. Spaces around the number, a plus sign
// and a fraction of zeros are accepted, and -0 counts as 0, but other negative numbers and real
// fractions are refused. The long numbers near the end check that every bit is kept:
// 39614081257132168796771975169 is 2 to the power 95 plus 1, and a double would lose the final 1.
const ConvertCase decimalCases[] = {
    {u"65", decimal, characterText, u"A"},
    {u"16706", decimal, characterText, u"AB"},
    {u"256", decimal, characterText, u"\1\0"s},
    {u"0", decimal, characterText, u"\0"s},
    {u"16706", decimal, hexadecimal, u"4142"},
    {u"16706", decimal, binary, u"100000101000010"},
    {u"255", decimal, hexadecimal, u"FF"},
    {u"5", decimal, binary, u"101"},
    {u" 42", decimal, hexadecimal, u"2A"},
    {u"+42 ", decimal, hexadecimal, u"2A"},
    {u"0042", decimal, binary, u"101010"},
    {u"5.0", decimal, binary, u"101"},
    {u"0", decimal, hexadecimal, u"0"},
    {u"00", decimal, hexadecimal, u"0"},
    {u" 0", decimal, binary, u"0"},
    {u"-0", decimal, hexadecimal, u"0"},
    {u"+0", decimal, binary, u"0"},
    {u"-5", decimal, hexadecimal, outOfRange},
    {u"-5", decimal, binary, outOfRange},
    {u"11.5", decimal, hexadecimal, outOfRange},
    {u"11.5", decimal, binary, outOfRange},
    {u"0.5", decimal, hexadecimal, outOfRange},
    {u"5.", decimal, hexadecimal, u"5"},
    {u"0.0", decimal, binary, u"0"},
    {u" 42 ", decimal, binary, u"101010"},
    // Fractions too fine for the 96-bit coefficient are rounded away when the
    // number is read, but they still make the value a fraction.
    {u"12345678901234567890123456789.4", decimal, hexadecimal, outOfRange},
    {u"12345678901234567890123456789.5", decimal, binary, outOfRange},
    {u"12345678901234567890123456789.5", decimal, characterText, outOfRange},
    {u"79228162514264337593543950335.4", decimal, hexadecimal, outOfRange},
    {u"79228162514264337593543950335.4", decimal, characterText, outOfRange},
    {u"1.00000000000000000000000000001", decimal, binary, outOfRange},
    {u"1.00000000000000000000000000001", decimal, hexadecimal, outOfRange},
    {u"0.00000000000000000000000000001", decimal, hexadecimal, outOfRange},
    {u"0.00000000000000000000000000001", decimal, characterText, outOfRange},
    {u"7.000000000000000000000000000000000", decimal, hexadecimal, u"7"},
    {u"abc", decimal, hexadecimal, outOfRange},
    {u"abc", decimal, binary, outOfRange},
    {u"79228162514264337593543950336", decimal, hexadecimal, outOfRange},
    {u"79228162514264337593543950336", decimal, binary, outOfRange},
    {largest, decimal, hexadecimal, u"FFFFFFFFFFFFFFFFFFFFFFFF"},
    {largest, decimal, binary, repeat(u"1", 96)},
    {u"12676506002282294014967032054", decimal, hexadecimal, u"28F5C28F5C28F5C28F5C28F6"},
    {u"12676506002282294014967032055", decimal, hexadecimal, u"28F5C28F5C28F5C28F5C28F7"},
    {u"12676506002282294014967032065", decimal, hexadecimal, u"28F5C28F5C28F5C28F5C2901"},
    {u"15845632502852867518708790069", decimal, binary,
     u"1100110011001100110011001100110011001100110011001100110011001100110011001100110011001100"
     u"110101"},
    {u"39614081257132168796771975169", decimal, binary, u"1" + repeat(u"0", 94) + u"1"},
    {u"39614081257132168796771975169", decimal, hexadecimal, u"800000000000000000000001"},
    {largest, decimal, characterText, repeat(u"\xFF", 12)},
};
INSTANTIATE_TEST_SUITE_P(FromDecimal, ConvertValue, testing::ValuesIn(decimalCases));

TEST(ConvertValueFailure, LeavesNothingBehindForTheNextCall) {
  // Asserted, not just expected: the second call proves something only if this one has really
  // failed.
  ASSERT_EQ(convertValue(u"4G", hexadecimal, decimal, {}), outOfRange);
  EXPECT_EQ(convertValue(u"4F", hexadecimal, decimal, {}), u"79");
}

// The separator belongs to the single call. With a comma set, the point is no longer accepted, and
// the last two calls show that the default settings read the point again after the calls with a
// comma. The long fraction checks that a digit too fine to store still causes a refusal with this
// separator.
TEST(ConvertValueSeparator, ReadsDecimalsWithTheSeparatorOfTheSettings) {
  const ConversionSettings comma{CharacterSet::windows1252, u','};
  EXPECT_EQ(convertValue(u"5,0", decimal, binary, comma), u"101");
  EXPECT_EQ(convertValue(u"65,0", decimal, characterText, comma), u"A");
  EXPECT_EQ(convertValue(u"5.0", decimal, binary, comma), outOfRange);
  EXPECT_EQ(convertValue(u"1,00000000000000000000000000001", decimal, hexadecimal, comma),
            outOfRange);
  EXPECT_EQ(convertValue(u"5.0", decimal, binary, {}), u"101");
  EXPECT_EQ(convertValue(u"5,0", decimal, binary, {}), outOfRange);
}

TEST(ConvertValueSettings, ASetOutsideTheFourGivesOutOfRangeForCharacterTextOnly) {
  const ConversionSettings unknown{static_cast<CharacterSet>(4), u'.'};
  EXPECT_EQ(convertValue(u"A", characterText, hexadecimal, unknown), outOfRange);
  EXPECT_EQ(convertValue(u"41", hexadecimal, characterText, unknown), outOfRange);
  // Hexadecimal to decimal involves no characters, so the unknown set is not consulted and 0x41
  // still gives 65.
  EXPECT_EQ(convertValue(u"41", hexadecimal, decimal, unknown), u"65");
}

}  // namespace
}  // namespace kodrel
