// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/about_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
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
                  u"               Kodrel\n"
                  u"               V2.10\n"
                  u"          (c) 2024 Moi\n"
                  u"Adresse e-mail : \"a@b.cd\"\n"
                  u"         www.kodrel.org"},
        AboutCase{"CopyrightAndTrademarksTrimmedTitleNot",
                  {u" Kodrel ", 1, 12, 3, u"   (c)   ", u"  TM  ", u"x@y.z"},
                  u"             Kodrel \n"
                  u"              V1.123\n"
                  u"                (c)\n"
                  u"Adresse e-mail : \"x@y.z\"\n"
                  u"                TM"},
        AboutCase{"SeveralLongestLinesUnindentedEmptyTrademarksAllIndent",
                  {std::u16string(26, u'T'), 2, 1, 0, std::u16string(26, u'C'), u"", u"1234567"},
                  std::u16string(26, u'T') + u"\n" + std::u16string(16, u' ') + u"V2.10\n" +
                      std::u16string(26, u'C') + u"\nAdresse e-mail : \"1234567\"\n" +
                      std::u16string(20, u' ')}),
    [](const testing::TestParamInfo<AboutCase>& info) { return std::string(info.param.name); });

// The version line of CMakeLists.txt's version: "2.1.0" gives "V2.10", the second dot left out.
std::u16string declaredVersionLine() {
  std::u16string line = u"V";
  int dots = 0;
  for (const char c : std::string_view(KODREL_PROJECT_VERSION)) {
    if (c == '.' && ++dots == 2) continue;
    line += static_cast<char16_t>(c);
  }
  return line;
}

TEST(AboutTextTest, ShippedVersionReadsTheDeclaredVersion) {
  const VersionProperties version = buildVersion();
  EXPECT_EQ(version.title, u"Kodrel");
  const std::u16string text = aboutText(version);
  // Lines break with LF alone, as the views show them.
  EXPECT_EQ(text.find(u'\r'), std::u16string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 4);
  const std::size_t first = text.find(u'\n');
  const std::size_t second = text.find(u'\n', first + 1);
  ASSERT_NE(second, std::u16string::npos);
  const std::u16string versionLine = text.substr(first + 1, second - first - 1);
  EXPECT_EQ(versionLine.substr(versionLine.find_first_not_of(u' ')), declaredVersionLine());
  EXPECT_NE(text.find(u"\nAdresse e-mail : \""), std::u16string::npos);
}

}  // namespace
}  // namespace kodrel
