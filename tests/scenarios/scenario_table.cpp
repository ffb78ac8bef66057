// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/scenarios/scenario_table.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>

#include "form/about_text.h"

namespace kodrel::scenarios {

// Written at build time from scenarios.json and schema.json (embed_files.cmake).
extern const char kScenarioTableText[];
extern const char kScenarioSchemaText[];

namespace {

class SchemaCheck {
 public:
  explicit SchemaCheck(const Json& root) : root_(root) {}

  void check(const Json& schema, const Json& value, const std::string& where) {
    if (!schema.is_object()) return fail(where, "the schema here is no object");
    for (const auto& [keyword, rule] : schema.items()) {
      if (kAnnotations.count(keyword) != 0) continue;
      if (keyword == "$ref") {
        checkReference(rule, value, where);
      } else if (keyword == "type") {
        if (!hasType(value, rule.get<std::string>())) {
          fail(where, "is " + std::string(value.type_name()) + ", not " + rule.get<std::string>());
        }
      } else if (keyword == "enum") {
        if (std::find(rule.begin(), rule.end(), value) == rule.end()) {
          fail(where, value.dump() + " is none of " + rule.dump());
        }
      } else if (keyword == "const") {
        if (value != rule) fail(where, value.dump() + " is not " + rule.dump());
      } else if (keyword == "oneOf") {
        checkOneOf(rule, value, where);
      } else if (!checkObject(keyword, rule, schema, value, where) &&
                 !checkArray(keyword, rule, value, where) &&
                 !checkString(keyword, rule, value, where) &&
                 !checkNumber(keyword, rule, value, where)) {
        fail(where, "the schema keyword \"" + keyword + "\" is not understood");
      }
    }
  }

  std::vector<std::string> errors;

 private:
  inline static const std::set<std::string> kAnnotations{"$schema", "title", "description",
                                                         "definitions", "$comment"};

  void fail(const std::string& where, const std::string& what) {
    errors.push_back((where.empty() ? "/" : where) + ": " + what);
  }

  static bool hasType(const Json& value, const std::string& type) {
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    if (type == "string") return value.is_string();
    if (type == "integer") return value.is_number_integer();
    if (type == "number") return value.is_number();
    if (type == "boolean") return value.is_boolean();
    if (type == "null") return value.is_null();
    return false;
  }

  void checkReference(const Json& reference, const Json& value, const std::string& where) {
    const std::string pointer = reference.get<std::string>();
    if (pointer.rfind("#/", 0) != 0)
      return fail(where, "the reference " + pointer + " is not local");
    const Json::json_pointer target(pointer.substr(1));
    if (!root_.contains(target)) return fail(where, "the reference " + pointer + " leads nowhere");
    check(root_.at(target), value, where);
  }

  void checkOneOf(const Json& choices, const Json& value, const std::string& where) {
    std::vector<std::string> reasons;
    int matching = 0;
    for (const Json& choice : choices) {
      SchemaCheck alone(root_);
      alone.check(choice, value, where);
      if (alone.errors.empty()) {
        ++matching;
      } else {
        reasons.push_back(alone.errors.front());
      }
    }
    if (matching == 1) return;
    if (matching > 1) return fail(where, "matches more than one of its choices");
    std::string all;
    for (const std::string& reason : reasons) all += "\n    " + reason;
    fail(where, "matches none of its choices:" + all);
  }

  bool checkObject(const std::string& keyword, const Json& rule, const Json& schema,
                   const Json& value, const std::string& where) {
    if (keyword == "properties") {
      if (!value.is_object()) return true;
      for (const auto& [name, schema] : rule.items()) {
        if (value.contains(name)) check(schema, value.at(name), where + "/" + name);
      }
    } else if (keyword == "required") {
      if (!value.is_object()) return true;
      for (const Json& name : rule) {
        if (!value.contains(name.get<std::string>())) {
          fail(where, "lacks \"" + name.get<std::string>() + "\"");
        }
      }
    } else if (keyword == "additionalProperties") {
      if (!value.is_object()) return true;
      const Json declared = schema.value("properties", Json::object());
      for (const auto& [name, member] : value.items()) {
        if (declared.contains(name)) continue;
        if (rule.is_boolean()) {
          if (!rule.get<bool>()) fail(where, "has \"" + name + "\", which is not allowed here");
        } else {
          check(rule, member, where + "/" + name);
        }
      }
    } else if (keyword == "minProperties") {
      if (value.is_object() && value.size() < rule.get<std::size_t>()) {
        fail(where, "has fewer than " + rule.dump() + " members");
      }
    } else {
      return false;
    }
    return true;
  }

  bool checkArray(const std::string& keyword, const Json& rule, const Json& value,
                  const std::string& where) {
    if (keyword == "items") {
      if (!value.is_array()) return true;
      for (std::size_t i = 0; i < value.size(); ++i) {
        check(rule, value[i], where + "/" + std::to_string(i));
      }
    } else if (keyword == "minItems") {
      if (value.is_array() && value.size() < rule.get<std::size_t>()) {
        fail(where, "has fewer than " + rule.dump() + " items");
      }
    } else if (keyword == "maxItems") {
      if (value.is_array() && value.size() > rule.get<std::size_t>()) {
        fail(where, "has more than " + rule.dump() + " items");
      }
    } else {
      return false;
    }
    return true;
  }

  static std::size_t characters(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
  }

  bool checkString(const std::string& keyword, const Json& rule, const Json& value,
                   const std::string& where) {
    if (keyword == "pattern") {
      if (value.is_string() &&
          !std::regex_search(value.get<std::string>(), std::regex(rule.get<std::string>()))) {
        fail(where, value.dump() + " does not match " + rule.get<std::string>());
      }
    } else if (keyword == "minLength") {
      if (value.is_string() && characters(value.get<std::string>()) < rule.get<std::size_t>()) {
        fail(where, value.dump() + " is shorter than " + rule.dump());
      }
    } else if (keyword == "maxLength") {
      if (value.is_string() && characters(value.get<std::string>()) > rule.get<std::size_t>()) {
        fail(where, value.dump() + " is longer than " + rule.dump());
      }
    } else {
      return false;
    }
    return true;
  }

  bool checkNumber(const std::string& keyword, const Json& rule, const Json& value,
                   const std::string& where) {
    if (keyword == "minimum") {
      if (value.is_number() && value.get<double>() < rule.get<double>()) {
        fail(where, value.dump() + " is below " + rule.dump());
      }
    } else if (keyword == "maximum") {
      if (value.is_number() && value.get<double>() > rule.get<double>()) {
        fail(where, value.dump() + " is above " + rule.dump());
      }
    } else {
      return false;
    }
    return true;
  }

  const Json& root_;
};

void appendUtf8(std::u16string& out, const std::string& utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      point =
          (point << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    if (point >= 0x10000) {
      point -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (point >> 10));
      out += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    } else {
      out += static_cast<char16_t>(point);
    }
  }
}

}  // namespace

std::vector<std::string> schemaErrors(const Json& schema, const Json& value) {
  SchemaCheck check(schema);
  check.check(schema, value, "");
  return check.errors;
}

const Json& scenarioSchema() {
  static const Json schema = [] {
    Json parsed = Json::parse(kScenarioSchemaText);
    Json& definitions = parsed.at("definitions");
    Json boxes = Json::array();
    for (const std::string_view name : kBoxNames) boxes.push_back(name);
    // What a person can click or focus: the boxes, the options, the label-buttons; and the open
    // message's button.
    Json controls = Json::array();
    // The window's keys, the label-buttons' keys, and the keys every toolkit gives an option
    // group: Up and Down choose the option above or below.
    Json keys = Json::array();
    for (const WindowKey& key : kWindowKeys) keys.push_back(key.key);
    for (const Control& control : kControls) {
      if (control.kind != ControlKind::frame) controls.push_back(control.name);
      if (!control.key.empty()) keys.push_back(control.key);
    }
    controls.push_back(kMessageButton);
    keys.push_back("Up");
    keys.push_back("Down");
    definitions.at("box")["enum"] = std::move(boxes);
    definitions.at("control")["enum"] = std::move(controls);
    definitions.at("key")["enum"] = std::move(keys);
    // The lists and their entries, as the form's table writes them.
    Json lists = Json::array();
    Json entries = Json::array();
    for (const Control& control : kControls) {
      if (control.kind != ControlKind::list) continue;
      lists.push_back(control.name);
      for (const std::u16string_view entry : control.entries) {
        entries.push_back(std::string(entry.begin(), entry.end()));
      }
    }
    definitions.at("list")["enum"] = std::move(lists);
    definitions.at("entry")["enum"] = std::move(entries);
    return parsed;
  }();
  return schema;
}

const Json& scenarioTable() {
  static const Json table = [] {
    const Json& schema = scenarioSchema();
    Json parsed;
    try {
      parsed = Json::parse(kScenarioTableText);
    } catch (const Json::parse_error& error) {
      throw TableError(std::string("the scenario table is no JSON: ") + error.what());
    }
    const std::vector<std::string> errors = schemaErrors(schema, parsed);
    if (!errors.empty()) {
      std::string message = "the scenario table breaks its schema:";
      for (const std::string& error : errors) message += "\n  " + error;
      throw TableError(message);
    }
    return parsed;
  }();
  return table;
}

std::u16string textOf(const Json& text) {
  std::u16string units;
  if (text.is_string()) {
    appendUtf8(units, text.get<std::string>());
    return units;
  }
  for (const Json& piece : text) {
    if (piece.is_string()) {
      appendUtf8(units, piece.get<std::string>());
    } else if (piece.contains("unit")) {
      units += static_cast<char16_t>(piece.at("unit").get<int>());
    } else if (piece.contains("version")) {
      units += versionLine(buildVersion());
    } else {
      std::u16string repeated;
      appendUtf8(repeated, piece.at("repeat").get<std::string>());
      for (int i = 0; i < piece.at("times").get<int>(); ++i) units += repeated;
    }
  }
  return units;
}

int entryIndex(const Control& list, std::string_view entry) {
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    const std::u16string_view name = list.entries[i];
    if (std::equal(name.begin(), name.end(), entry.begin(), entry.end(),
                   [](char16_t unit, char letter) {
                     return unit == static_cast<unsigned char>(letter);
                   })) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int boxIndex(std::string_view name) {
  for (std::size_t box = 0; box < kBoxNames.size(); ++box) {
    if (kBoxNames[box] == name) return static_cast<int>(box);
  }
  return -1;
}

std::string readable(std::u16string_view text) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < text.size() && out.size() < 300) {
    std::size_t run = 1;
    while (i + run < text.size() && text[i + run] == text[i]) ++run;
    const char16_t unit = text[i];
    std::string shown;
    if (unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\') {
      shown = std::string(1, static_cast<char>(unit));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
      shown = escaped;
    }
    if (run > 8) {
      out += "(" + shown + " x" + std::to_string(run) + ")";
      i += run;
    } else {
      out += shown;
      ++i;
    }
  }
  if (i < text.size()) out += "...";
  return out + "\" (" + std::to_string(text.size()) + " units)";
}

std::string describeStep(const Json& step) {
  const std::string kind = step.at("do").get<std::string>();
  if (kind == "type" || kind == "paste") {
    return kind + " " + readable(textOf(step.at("text"))) + " into " +
           step.at("box").get<std::string>();
  }
  if (kind == "click") return "click " + step.at("control").get<std::string>();
  if (kind == "press") return "press " + step.at("key").get<std::string>();
  if (kind == "choose") {
    return "choose " + step.at("entry").get<std::string>() + " in " +
           step.at("control").get<std::string>();
  }
  return kind;
}

std::string failureAt(const Json& scenario, std::size_t step, const std::string& difference) {
  const std::string name = scenario.at("name").get<std::string>();
  if (step == 0) return "scenario " + name + ", at start: " + difference;
  return "scenario " + name + ", step " + std::to_string(step) + " (" +
         describeStep(scenario.at("steps").at(step - 1)) + "): " + difference;
}

std::string localeOf(const Json& scenario) {
  if (scenario.contains("locale")) return scenario.at("locale").get<std::string>();
  return scenarioTable().at("locales").items().begin().key();
}

}  // namespace kodrel::scenarios
