// SPDX-License-Identifier: GPL-3.0-or-later
// The C++ runners' reading of the scenario table: the schema check refuses what breaks the
// schema, and refuses a schema keyword it does not know; a table text stands for its units.

#include "tests/scenarios/scenario_table.h"

#include <gtest/gtest.h>

#include <string>

namespace kodrel::scenarios {
namespace {

const Json& schema() { return scenarioSchema(); }

Json oneStepTable(const Json& step) {
  Json table =
      Json::parse(R"({"locales": {"fr-FR": ","}, "scenarios": [{"name": "one", "steps": []}]})");
  table["scenarios"][0]["steps"].push_back(step);
  return table;
}

std::string joined(const std::vector<std::string>& errors) {
  std::string all;
  for (const std::string& error : errors) all += error + "\n";
  return all;
}

TEST(ScenarioTableTest, TheBuiltInTableFollowsItsSchema) {
  EXPECT_NO_THROW(scenarioTable());
  EXPECT_GT(scenarioTable().at("scenarios").size(), 0u);
}

struct Broken {
  const char* name;
  const char* step;
  const char* named;  // a part of the error that says where or what
};

class BrokenStepTest : public testing::TestWithParam<Broken> {};

TEST_P(BrokenStepTest, IsRefusedWhereItBreaks) {
  const Json table = oneStepTable(Json::parse(GetParam().step));
  const std::string errors = joined(schemaErrors(schema(), table));
  EXPECT_NE(errors, "") << "accepted: " << GetParam().step;
  EXPECT_NE(errors.find(GetParam().named), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BrokenStepTest,
    testing::Values(
        Broken{"UnknownKind", R"({"do": "drag", "control": "lblClick"})", "/scenarios/0/steps/0"},
        Broken{"MissingBox", R"({"do": "paste", "text": "A"})", "lacks \"box\""},
        Broken{"UnknownBox", R"({"do": "type", "box": "txtValeur9", "text": "A"})", "txtValeur9"},
        Broken{"ControlCharacterTyped", R"({"do": "type", "box": "txtValeur0", "text": "A\n"})",
               "does not match"},
        Broken{"UnitBeyondSixteenBits",
               R"({"do": "paste", "box": "txtValeur0", "text": [{"unit": 65536}]})", "above"},
        Broken{"UnknownExpectation",
               R"({"do": "press", "key": "Enter", "expect": {"colour": "red"}})", "colour"},
        Broken{"FourTexts",
               R"({"do": "press", "key": "Enter", "expect": {"texts": ["", "", "", ""]}})",
               "fewer than 5"},
        Broken{"UnknownKey", R"({"do": "press", "key": "Alt+Z"})", "Alt+Z"},
        // The frame is in the form's table, but a person cannot click it.
        Broken{"TheFrameIsNoControlToClick", R"({"do": "click", "control": "frmMasque"})",
               "frmMasque"},
        Broken{"CannotWithoutAView", R"({"do": "press", "key": "Escape", "cannot": {}})",
               "fewer than 1"}),
    [](const testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

// The schema's lists are the form's table's: every label-button and key in it can be named.
TEST(ScenarioTableTest, TheSchemasListsAreTheFormsTable) {
  for (const Control& control : kControls) {
    if (control.key.empty()) continue;
    const Json click = Json{{"do", "click"}, {"control", control.name}};
    const Json press = Json{{"do", "press"}, {"key", control.key}};
    EXPECT_EQ(joined(schemaErrors(schema(), oneStepTable(click))), "") << control.name;
    EXPECT_EQ(joined(schemaErrors(schema(), oneStepTable(press))), "") << control.key;
  }
}

TEST(ScenarioTableTest, AScenarioNeedsANameOfLettersDigitsAndUnderscores) {
  const Json table = Json::parse(
      R"({"locales": {"fr-FR": ","}, "scenarios": [{"name": "a name", "steps": [{"do": "press", "key": "F1"}]}]})");
  EXPECT_NE(joined(schemaErrors(schema(), table)).find("/scenarios/0/name"), std::string::npos);
}

TEST(ScenarioTableTest, ASchemaKeywordTheCheckDoesNotKnowIsAnError) {
  const Json unknown = Json::parse(R"({"type": "object", "patternProperties": {"^a": {}}})");
  const std::string errors = joined(schemaErrors(unknown, Json::object()));
  EXPECT_NE(errors.find("\"patternProperties\" is not understood"), std::string::npos) << errors;
}

TEST(ScenarioTableTest, TextsStandForTheirUnits) {
  EXPECT_EQ(textOf(Json("A\u00e9\u20ac\u4e2d")), u"A\u00e9\u20ac\u4e2d");
  EXPECT_EQ(textOf(Json("\U0001F600")), u"\xD83D\xDE00");
  EXPECT_EQ(textOf(Json::parse(R"(["x", {"unit": 55296}, {"repeat": "ab", "times": 3}, ""])")),
            std::u16string(u"x\xD800"
                           u"ababab"));
  EXPECT_EQ(textOf(Json::parse(R"([{"unit": 0}])")), std::u16string(1, u'\0'));
}

TEST(ScenarioTableTest, AFailureNamesTheScenarioTheStepAndTheDifference) {
  const Json scenario = Json::parse(
      R"({"name": "masks", "steps": [{"do": "paste", "box": "txtMasque", "text": [{"repeat": "0", "times": 40}]}]})");
  EXPECT_EQ(failureAt(scenario, 1, "focus in txtValeur0, expected txtMasque"),
            "scenario masks, step 1 (paste \"(0 x40)\" (40 units) into txtMasque): "
            "focus in txtValeur0, expected txtMasque");
  EXPECT_EQ(failureAt(scenario, 0, "x"), "scenario masks, at start: x");
}

}  // namespace
}  // namespace kodrel::scenarios
