// SPDX-License-Identifier: GPL-3.0-or-later
// Writes everything the views' builds and tests take from the form, as JSON: the table of controls
// and window keys with the page's scale and narrow-screen width (form/controls.h), the window's
// start state (form/form.h), the About box's title and version line, the page's texts, and the
// numbers of the C interface (form/form_c.h) the page's script runs the form by. The page assembler
// (web/tools/assemble_page.py) makes the page's markup, layout, keys and constants from it, and
// the tests that need a control's name, caption or place read it. Each command comes with the
// number kodrel_form_run knows it by, and each text box with the form's index of its box, or -1
// for none. Built and run at build time: natively, and for node in the web build.
//   form_table OUTPUT.json

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "form/about_text.h"
#include "form/controls.h"
#include "form/form.h"
#include "form/form_c.h"

namespace {

std::string quoted(std::u16string_view text) {
  std::string out = "\"";
  for (const char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\') {
      out += static_cast<char>(unit);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
      out += escaped;
    }
  }
  return out + "\"";
}

std::string quoted(std::string_view text) {
  return quoted(std::u16string(text.begin(), text.end()));
}

const char* kindName(kodrel::ControlKind kind) {
  switch (kind) {
    case kodrel::ControlKind::valueBox:
      return "valueBox";
    case kodrel::ControlKind::option:
      return "option";
    case kodrel::ControlKind::maskBox:
      return "maskBox";
    case kodrel::ControlKind::labelButton:
      return "labelButton";
    case kodrel::ControlKind::frame:
      return "frame";
  }
  return "";
}

const char* commandName(kodrel::Command command) {
  switch (command) {
    case kodrel::Command::select:
      return "select";
    case kodrel::Command::convert:
      return "convert";
    case kodrel::Command::mask:
      return "mask";
    case kodrel::Command::invert:
      return "invert";
    case kodrel::Command::about:
      return "about";
    case kodrel::Command::close:
      return "close";
    case kodrel::Command::none:
      return "none";
  }
  return "";
}

// The number kodrel_form_run knows `command` by (the same as the form's), or -1 for one the form
// does not run.
int formCommandOf(kodrel::Command command) {
  return command < kodrel::Command::close ? static_cast<int>(command) : -1;
}

// The numbers of the C interface that the page's script uses, by the names it uses: each command
// the form runs, by its name in capitals, and the bits of kodrel_form_run's result.
std::string constants() {
  std::string json = "{";
  for (int command = 0; command < static_cast<int>(kodrel::Command::close); ++command) {
    std::string name = commandName(static_cast<kodrel::Command>(command));
    for (char& letter : name) letter = static_cast<char>(std::toupper(letter));
    json += "\"" + name + "\": " + std::to_string(command) + ", ";
  }
  return json + "\"CHANGED_SOURCE\": " + std::to_string(KODREL_CHANGED_SOURCE) +
         ", \"CHANGED_MESSAGE\": " + std::to_string(KODREL_CHANGED_MESSAGE) +
         ", \"CHANGED_FOCUS\": " + std::to_string(KODREL_CHANGED_FOCUS) + "}";
}

std::string commandFields(kodrel::Command command) {
  return std::string(", \"command\": \"") + commandName(command) +
         "\", \"formCommand\": " + std::to_string(formCommandOf(command));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: form_table OUTPUT.json\n");
    return 2;
  }
  std::string json =
      "{\n \"title\": " + quoted(kodrel::buildVersion().title) +
      ",\n \"versionLine\": " + quoted(kodrel::versionLine(kodrel::buildVersion())) +
      ",\n \"summary\": " + quoted(kodrel::kSummary) +
      ",\n \"optionGroupName\": " + quoted(kodrel::kOptionGroupName) +
      ",\n \"constants\": " + constants() +
      ",\n \"client\": {\"width\": " + std::to_string(kodrel::kClientWidthTwips) +
      ", \"height\": " + std::to_string(kodrel::kClientHeightTwips) +
      "},\n \"page\": {\"twipsPerPixel\": " + std::to_string(kodrel::kPageTwipsPerPixel) +
      ", \"narrowBelow\": " + std::to_string(kodrel::kPageNarrowBelowPixels) +
      "},\n \"start\": {\"source\": " + std::to_string(kodrel::kStartSource) + ", \"focus\": " +
      quoted(kodrel::control(kodrel::ControlKind::valueBox, kodrel::kStartFocus).name) +
      "},\n \"keys\": [";
  const char* separator = "\n";
  for (const kodrel::WindowKey& key : kodrel::kWindowKeys) {
    json += separator;
    json += "  {\"key\": " + quoted(key.key) + commandFields(key.command) + ", \"index\": 0}";
    separator = ",\n";
  }
  json += "\n ],\n \"controls\": [";
  separator = "\n";
  for (const kodrel::Control& control : kodrel::kControls) {
    const kodrel::ControlPlace& place = control.place;
    json += separator;
    json +=
        "  {\"name\": " + quoted(control.name) + ", \"kind\": \"" + kindName(control.kind) +
        "\", \"parent\": " + quoted(control.parent) + ", \"caption\": " + quoted(control.caption) +
        ", \"toolTip\": " + quoted(kodrel::toolTipOf(control)) +
        ", \"accessibleName\": " + quoted(control.accessibleName) +
        ", \"key\": " + quoted(control.key) + commandFields(control.command) +
        ", \"index\": " + std::to_string(control.index) +
        ", \"box\": " + std::to_string(kodrel::boxOf(control)) +
        ", \"place\": {\"left\": " + std::to_string(place.left) +
        ", \"top\": " + std::to_string(place.top) + ", \"width\": " + std::to_string(place.width) +
        ", \"height\": " + std::to_string(place.height) + "}}";
    separator = ",\n";
  }
  json += "\n ]\n}\n";

  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(json.data(), 1, json.size(), out) == json.size();
  return std::fclose(out) == 0 && written ? 0 : 1;
}
