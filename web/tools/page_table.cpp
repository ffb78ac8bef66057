// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the form's table of controls (form/controls.h) and the About box's title as JSON, for
// the page assembler (web/tools/assemble_page.py), which makes the page's markup and layout
// from it. Built for node with the web build and run there at build time.
//   page_table OUTPUT.json

#include <cstdio>
#include <string>
#include <string_view>

#include "form/about_text.h"
#include "form/controls.h"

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
    case kodrel::Command::none:
      return "none";
    case kodrel::Command::convert:
      return "convert";
    case kodrel::Command::mask:
      return "mask";
    case kodrel::Command::invert:
      return "invert";
    case kodrel::Command::about:
      return "about";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: page_table OUTPUT.json\n");
    return 2;
  }
  std::string json = "{\n \"title\": " + quoted(kodrel::buildVersion().title) +
                     ",\n \"client\": {\"width\": " + std::to_string(kodrel::kClientWidthTwips) +
                     ", \"height\": " + std::to_string(kodrel::kClientHeightTwips) +
                     "},\n \"controls\": [";
  const char* separator = "\n";
  for (const kodrel::Control& control : kodrel::kControls) {
    const kodrel::ControlPlace& place = control.place;
    json += separator;
    json +=
        "  {\"name\": " + quoted(control.name) + ", \"kind\": \"" + kindName(control.kind) +
        "\", \"parent\": " + quoted(control.parent) + ", \"caption\": " + quoted(control.caption) +
        ", \"toolTip\": " + quoted(control.toolTip) +
        ", \"accessibleName\": " + quoted(control.accessibleName) +
        ", \"key\": " + quoted(control.key) + ", \"command\": \"" + commandName(control.command) +
        "\", \"index\": " + std::to_string(control.index) +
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
