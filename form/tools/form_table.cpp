// SPDX-License-Identifier: GPL-3.0-or-later
// Writes everything the views' builds and tests take from the form, as JSON: the table of controls
// and window keys with the page's scale and narrow-screen width (form/controls.h), the page's wide
// layout in CSS, made from placeAt (each control's place as the page widens), the window's
// start state (form/form.h), the About box's title and version line, the page's texts, and the
// numbers of the C interface (form/form_c.h) the page's script runs the form by. The page assembler
// (web/tools/assemble_page.py) makes the page's markup, layout, keys and constants from it, and
// the tests that need a control's name, caption or place read it. Each command comes with the
// number kodrel_form_run knows it by, and each text box with the form's index of its box, or -1
// for none. Built and run at build time: natively, and for node in the web build.
//   form_table OUTPUT.json

#include <cctype>
#include <cstdio>
#include <cstdlib>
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
    case kodrel::ControlKind::list:
      return "list";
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
    case kodrel::Command::characterSet:
      return "characterSet";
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
         ", \"CHANGED_FOCUS\": " + std::to_string(KODREL_CHANGED_FOCUS) +
         ", \"CHANGED_CHARACTER_SET\": " + std::to_string(KODREL_CHANGED_CHARACTER_SET) + "}";
}

// `twips` in CSS pixels at the page's scale.
std::string pixels(double twips) {
  char text[32];
  std::snprintf(text, sizeof text, "%gpx", twips / kodrel::kPageTwipsPerPixel);
  return text;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// How far the window grows past the table's width, in CSS: the form is the page's size
// container, so that every control measures the same growth, the frame's own too.
std::string growth() { return "(100cqw - " + pixels(kodrel::kClientWidthTwips) + ")"; }

// `base` twips, and `share` of the window's growth on top, in CSS.
std::string grown(int base, double share) {
  if (share == 0) return pixels(base);
  return "calc(" + pixels(base) + " + " + growth() + " * " + number(share) + ")";
}

// A control's place is linear in the window's width: the share of the growth by which its left
// edge moves and its width grows, measured from placeAt over a growth that halves evenly.
struct Shares {
  double left;
  double width;
};

Shares sharesOf(const kodrel::Control& control) {
  constexpr int kGrowth = 4000;
  const kodrel::ControlPlace at = kodrel::placeAt(control, kodrel::kClientWidthTwips + kGrowth);
  const kodrel::ControlPlace twice =
      kodrel::placeAt(control, kodrel::kClientWidthTwips + 2 * kGrowth);
  const kodrel::ControlPlace& table = control.place;
  if (twice.left - table.left != 2 * (at.left - table.left) ||
      twice.width - table.width != 2 * (at.width - table.width)) {
    std::fprintf(stderr, "form_table: %.*s does not follow the width in a straight line\n",
                 static_cast<int>(control.name.size()), control.name.data());
    std::exit(1);
  }
  return {double(at.left - table.left) / kGrowth, double(at.width - table.width) / kGrowth};
}

// The page's form in the wide layout: from the table's width, with the screen, up to the width at
// which the box that must show the longest value whole holds its digits (the room a box takes
// beyond its text, its padding, border and caret, is the page style's --box-room).
std::string wideForm() {
  const kodrel::Control& box = kodrel::control(kodrel::kWholeValueBox);
  const double share = sharesOf(box).width;
  const std::string widest = "calc(" + pixels(kodrel::kClientWidthTwips) + " + (" +
                             std::to_string(kodrel::kWholeValueDigits) + "ch + var(--box-room) - " +
                             pixels(box.place.width) + ") / " + number(share) + ")";
  return "{\"minWidth\": \"" + pixels(kodrel::kClientWidthTwips) + "\", \"maxWidth\": \"" + widest +
         "\", \"height\": \"" + pixels(kodrel::kClientHeightTwips) + "\"}";
}

std::string wideFields(const kodrel::Control& control) {
  const kodrel::ControlPlace& place = control.place;
  const Shares shares = sharesOf(control);
  return ", \"growth\": {\"left\": " + number(shares.left) +
         ", \"width\": " + number(shares.width) + "}, \"wide\": {\"left\": \"" +
         grown(place.left, shares.left) + "\", \"top\": \"" + pixels(place.top) +
         "\", \"width\": \"" + grown(place.width, shares.width) + "\", \"height\": \"" +
         pixels(place.height) + "\"}";
}

// A list's entries as a JSON array, empty for any other control.
std::string entries(const kodrel::Control& control) {
  std::string json = "[";
  for (const std::u16string_view entry : control.entries) {
    if (json.size() > 1) json += ", ";
    json += quoted(entry);
  }
  return json + "]";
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
      ", \"wide\": " + wideForm() +
      "},\n \"start\": {\"source\": " + std::to_string(kodrel::kStartSource) + ", \"focus\": " +
      quoted(kodrel::control(kodrel::ControlKind::valueBox, kodrel::kStartFocus).name) +
      ", \"characterSet\": " +
      std::to_string(static_cast<int>(kodrel::kStartSettings.characterSet)) + "},\n \"keys\": [";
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
        ", \"focus\": " + std::to_string(kodrel::focusOf(control)) +
        ", \"entries\": " + entries(control) +
        ", \"place\": {\"left\": " + std::to_string(place.left) +
        ", \"top\": " + std::to_string(place.top) + ", \"width\": " + std::to_string(place.width) +
        ", \"height\": " + std::to_string(place.height) + "}" + wideFields(control) + "}";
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
