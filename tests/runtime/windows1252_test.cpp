// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/windows1252.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "runtime/failure.h"
#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

using test::failureOf;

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

}  // namespace
}  // namespace kodrel
