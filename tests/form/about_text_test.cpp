// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/about_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>

#include "tests/support/engine_test_support.h"

namespace kodrel {
namespace {

using test::printable;

class AboutIndentTest : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(AboutIndentTest, GrowsWithTheShortfall) {
  const auto [shortfall, spaces] = GetParam();
  EXPECT_EQ(aboutIndent(shortfall), spaces) << "shortfall " << shortfall;
}

INSTANTIATE_TEST_SUITE_P(
    Shortfalls, AboutIndentTest,
    testing::Values(std::pair{0, 0}, std::pair{1, 2}, std::pair{2, 2}, std::pair{3, 3},
                    std::pair{4, 3}, std::pair{5, 4}, std::pair{6, 4}, std::pair{7, 6},
                    std::pair{8, 6}, std::pair{9, 8}, std::pair{10, 8}, std::pair{11, 9},
                    std::pair{12, 9}, std::pair{13, 10}, std::pair{14, 10}, std::pair{15, 12},
                    std::pair{16, 12}, std::pair{17, 14}, std::pair{18, 14}, std::pair{19, 15},
                    std::pair{20, 15}, std::pair{21, 16}, std::pair{22, 16}, std::pair{23, 18},
                    std::pair{24, 18}, std::pair{25, 20}, std::pair{26, 20}, std::pair{27, 21},
                    std::pair{28, 21}, std::pair{29, 22}, std::pair{30, 22}));

struct AboutCase {
  const char* name;
  VersionProperties version;
  std::u16string text;
};

void PrintTo(const AboutCase& c, std::ostream* out) { *out << c.name; }

class AboutTextTest : public testing::TestWithParam<AboutCase> {};

TEST_P(AboutTextTest, IndentsTrimsAndJoins) {
  EXPECT_EQ(printable(aboutText(GetParam().version)), printable(GetParam().text));
  EXPECT_EQ(aboutText(GetParam().version), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, AboutTextTest,
    testing::Values(
        // The contact line, 25 characters with "a@b.cd", is the longest here.
        AboutCase{"CentredOnTheContactLine",
                  {u"Kodrel", 2, 1, 0, u"(c) 2024 Moi", u"www.kodrel.org", u"a@b.cd"},
                  u"               Kodrel\r\n"
                  u"               V2.10\r\n"
                  u"          (c) 2024 Moi\r\n"
                  u"Adresse e-mail : \"a@b.cd\"\r\n"
                  u"         www.kodrel.org"},
        AboutCase{"CopyrightAndTrademarksTrimmedTitleNot",
                  {u" Kodrel ", 1, 12, 3, u"   (c)   ", u"  TM  ", u"x@y.z"},
                  u"             Kodrel \r\n"
                  u"              V1.123\r\n"
                  u"                (c)\r\n"
                  u"Adresse e-mail : \"x@y.z\"\r\n"
                  u"                TM"},
        AboutCase{"SeveralLongestLinesUnindentedEmptyTrademarksAllIndent",
                  {std::u16string(26, u'T'), 2, 1, 0, std::u16string(26, u'C'), u"", u"1234567"},
                  std::u16string(26, u'T') + u"\r\n" + std::u16string(16, u' ') + u"V2.10\r\n" +
                      std::u16string(26, u'C') + u"\r\nAdresse e-mail : \"1234567\"\r\n" +
                      std::u16string(20, u' ')}),
    [](const testing::TestParamInfo<AboutCase>& info) { return std::string(info.param.name); });

TEST(AboutTextTest, ShippedVersionReadsV210) {
  const VersionProperties version = buildVersion();
  EXPECT_EQ(version.title, u"Kodrel");
  const std::u16string text = aboutText(version);
  std::size_t breaks = 0;
  for (std::size_t at = text.find(u"\r\n"); at != std::u16string::npos;
       at = text.find(u"\r\n", at + 2)) {
    ++breaks;
  }
  EXPECT_EQ(breaks, 4u);
  const std::size_t first = text.find(u"\r\n");
  const std::size_t second = text.find(u"\r\n", first + 2);
  ASSERT_NE(second, std::u16string::npos);
  const std::u16string versionLine = text.substr(first + 2, second - first - 2);
  EXPECT_EQ(versionLine.substr(versionLine.find_first_not_of(u' ')), u"V2.10");
  EXPECT_NE(text.find(u"\r\nAdresse e-mail : \""), std::u16string::npos);
}

}  // namespace
}  // namespace kodrel
