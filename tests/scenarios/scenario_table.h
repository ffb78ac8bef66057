// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table of scenarios (tests/scenarios/scenarios.json) as the C++ runners read it: the form's
// runner (tests/form/scenarios_test.cpp) and the Qt window's (tests/window/scenarios_test.cpp).
// The table and its schema (schema.json) are built into the test program, so that it needs no
// file wherever it runs (natively, under wine, under node). The table is checked against the
// schema before any runner takes a step: scenarioTable() refuses a table that breaks it. The
// schema's lists of boxes, controls and keys are the form's table's (form/controls.h), filled in
// when the schema is read, so that a scenario can name only what the window has. The
// schema check knows the keywords of JSON Schema (draft 7) that schema.json uses, and refuses a
// schema with any other, so that no rule of the schema is left unchecked.

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "form/controls.h"
#include "form/form.h"

namespace kodrel::scenarios {

// Ordered, so that the table's members keep the order they are written in.
using Json = nlohmann::ordered_json;

// The names of the five boxes by the form's box index (form/form.h), from the form's table.
inline constexpr std::array<std::string_view, kBoxes> kBoxNames = [] {
  std::array<std::string_view, kBoxes> names{};
  for (const Control& control : kControls) {
    if (boxOf(control) >= 0) names[static_cast<std::size_t>(boxOf(control))] = control.name;
  }
  return names;
}();
// The names of what takes the focus by the form's focus index (form/form.h: focusOf): the boxes,
// then the list of character sets.
inline constexpr std::array<std::string_view, kFocusTargets> kFocusNames = [] {
  std::array<std::string_view, kFocusTargets> names{};
  for (const Control& control : kControls) {
    if (focusOf(control) >= 0) names[static_cast<std::size_t>(focusOf(control))] = control.name;
  }
  return names;
}();
// The message's button in a control expected to have the focus or to be clicked.
inline constexpr std::string_view kMessageButton = "messageOk";

class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The table, checked against its schema. Throws TableError, naming every place that breaks
// the schema, when it does not follow it.
const Json& scenarioTable();

// The schema the table is checked against, its lists of boxes, controls and keys filled in.
const Json& scenarioSchema();

// The places where `value` breaks `schema` (a JSON pointer and what is wrong, one a line);
// empty when it follows the schema. A schema keyword the check does not know is an error too.
std::vector<std::string> schemaErrors(const Json& schema, const Json& value);

// The text `text` of the table stands for (a string, or pieces: strings, {"unit": N},
// {"version": "about"} for the About box's version line as this build writes it,
// {"repeat": S, "times": N}), in UTF-16 units.
std::u16string textOf(const Json& text);

// The box index of `name` (0..4), or -1 when it names no box.
int boxIndex(std::string_view name);

// The position of the entry `entry` in the list `list` of the form's table, or -1 when the list
// has no such entry.
int entryIndex(const Control& list, std::string_view entry);

// `text` in readable ASCII for a failure message: printable ASCII as is, other units as \uXXXX,
// a run of more than 8 equal units as one unit and a count, cut after about 300 characters.
std::string readable(std::u16string_view text);

// The failure of a runner: "scenario NAME, step N (what the step does): what differs".
std::string failureAt(const Json& scenario, std::size_t step, const std::string& difference);

// What step `step` of `scenario` does, in a few words: "press Alt+C", "paste into txtMasque".
std::string describeStep(const Json& step);

// The locale of `scenario`: its own, or the table's first.
std::string localeOf(const Json& scenario);

}  // namespace kodrel::scenarios
