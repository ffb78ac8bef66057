// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's controls as one table: each control's name, kind, captions, key, place in twips
// (1440 to the inch) and anchor, in the window's tab-index order, and the Command it runs;
// beside it the keys that belong to the window rather than to a control (Enter, Escape), the
// tool tip that names a key, and how many twips each view draws to a pixel. The window opens at
// the table's size with every control at its place; as the person widens it, each control
// follows its anchor, and placeAt says where it then stands. The Qt window makes every widget
// and key from these tables and places them with placeAt; the web page's markup,
// layout and keys are generated from them at build time (form/tools/form_table.cpp), so that
// both views show the same window. Command is the one vocabulary of what a control or key
// runs: the form runs it (form/form.h: runCommand), and its C interface takes the same numbers
// (form/form_c.h).

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/character_set.h"

namespace kodrel {

// A list is a drop-down list whose entries a person chooses from; its key puts the focus in it.
enum class ControlKind { valueBox, option, maskBox, labelButton, frame, list };

// What a control or a key runs: an option chooses the source (`select`), a label-button or a
// window key runs its command, and a list runs its command with the entry chosen
// (`characterSet`: the character set, by CharacterSet). The form runs every command before
// `close`, with the control's index or the entry as its argument; `close` closes the window, which
// only a desktop window can do (a page cannot close its browser tab); `none` is a control that runs
// nothing (a box, the frame). The numbers are those of the C interface (form/form_c.h checks them),
// so the order is fixed.
enum class Command { select, convert, mask, invert, about, characterSet, close, none };

// How a control follows the width of what holds it (the window's client area, or the frame)
// once that is wider than the table draws it. Its height and top never change.
enum class Anchor {
  left,     // stays where the table puts it
  stretch,  // keeps its distance to both edges: it widens by all the growth
  right,    // keeps its distance to the right edge: it moves by all the growth
  centre,   // keeps its centre in the middle of what holds it: it moves by half the growth
};

struct ControlPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend constexpr bool operator==(const ControlPlace&, const ControlPlace&) = default;
};

struct Control {
  std::string_view name{};
  ControlKind kind = ControlKind::valueBox;
  // The enclosing control (the frame), or empty for the window itself; `place` is measured
  // from the enclosing control's top-left corner.
  std::string_view parent{};
  // An option's, label-button's or frame's caption.
  std::u16string_view caption{};
  std::u16string_view toolTip{};
  // What assistive technology calls a text box.
  std::u16string_view accessibleName{};
  // A label-button's key, in the portable form "Alt+C" (Qt's and ARIA's spelling alike), which
  // runs its command; a list's, which puts the focus in it.
  std::string_view key{};
  Command command = Command::none;
  // The index the control stands for: its notation (value boxes, options) or its mask
  // operation (mask buttons).
  int index = 0;
  // Where the control stands when the window has the table's size.
  ControlPlace place{};
  Anchor anchor = Anchor::left;
  // A list's entries, in its order; its command takes the entry's position.
  std::span<const std::u16string_view> entries{};
};

// The character sets a person chooses from, by CharacterSet (runtime/character_set.h).
inline constexpr std::array<std::u16string_view, kCharacterSets> kCharacterSetNames{
    u"Windows-1252", u"UTF-8", u"UTF-16 BE", u"UTF-16 LE"};

inline constexpr int kClientWidthTwips = 4530;
inline constexpr int kClientHeightTwips = 2970;

// The desktop window draws 15 twips to a logical pixel, the size its layout was drawn for, in a
// font of kLayoutFontPixels. The page draws 10 to a CSS pixel: a CSS pixel is smaller on most
// screens than a desktop's logical one, and at 10 the smallest box and button stand 28.5 and 25.5
// pixels high, above the 24 pixels that a touch target needs.
inline constexpr int kWindowTwipsPerPixel = 15;
inline constexpr int kPageTwipsPerPixel = 10;
inline constexpr int kLayoutFontPixels = 11;
// Below this width in CSS pixels the page stands its controls in one column, each option above
// its own box; from it on, it lays them out as the window does.
inline constexpr int kPageNarrowBelowPixels = 480;

// As the window widens, the four value boxes, the frame and the mask box stretch; About keeps its
// distance to the right edge; AND, OR and XOR keep their order and spread across the frame, AND
// keeping its distance to the frame's left edge, XOR to its right edge and OR its centre in the
// middle, so that the two gaps between them grow alike; the options, NOT and Convertir stay;
// the list of character sets, between Convertir and About, keeps its distance to both.
inline constexpr auto kControls = std::to_array<Control>({
    {.name = "txtValeur0",
     .kind = ControlKind::valueBox,
     .toolTip = u"Ascii",
     .accessibleName = u"Caractère",
     .place = {.left = 1440, .top = 120, .width = 3015, .height = 285},
     .anchor = Anchor::stretch},
    {.name = "optChoix0",
     .kind = ControlKind::option,
     .caption = u"Caractère",
     .command = Command::select,
     .place = {.left = 120, .top = 240, .width = 1095, .height = 195}},
    {.name = "optChoix1",
     .kind = ControlKind::option,
     .caption = u"Code Ascii",
     .command = Command::select,
     .index = 1,
     .place = {.left = 120, .top = 600, .width = 1095, .height = 195}},
    {.name = "optChoix2",
     .kind = ControlKind::option,
     .caption = u"Hexadécimal",
     .command = Command::select,
     .index = 2,
     .place = {.left = 120, .top = 960, .width = 1335, .height = 195}},
    {.name = "optChoix3",
     .kind = ControlKind::option,
     .caption = u"Binaire",
     .command = Command::select,
     .index = 3,
     .place = {.left = 120, .top = 1320, .width = 1095, .height = 195}},
    {.name = "txtValeur1",
     .kind = ControlKind::valueBox,
     .toolTip = u"Decimal",
     .accessibleName = u"Code Ascii",
     .index = 1,
     .place = {.left = 1440, .top = 480, .width = 3015, .height = 285},
     .anchor = Anchor::stretch},
    {.name = "txtValeur2",
     .kind = ControlKind::valueBox,
     .toolTip = u"Hexadécimal",
     .accessibleName = u"Hexadécimal",
     .index = 2,
     .place = {.left = 1440, .top = 840, .width = 3015, .height = 285},
     .anchor = Anchor::stretch},
    {.name = "txtValeur3",
     .kind = ControlKind::valueBox,
     .toolTip = u"Binaire",
     .accessibleName = u"Binaire",
     .index = 3,
     .place = {.left = 1440, .top = 1200, .width = 3015, .height = 285},
     .anchor = Anchor::stretch},
    {.name = "lblAbout",
     .kind = ControlKind::labelButton,
     .caption = u"About",
     .key = "F1",
     .command = Command::about,
     .place = {.left = 3480, .top = 2640, .width = 975, .height = 255},
     .anchor = Anchor::right},
    {.name = "lblNot",
     .kind = ControlKind::labelButton,
     .caption = u"NOT",
     .key = "Alt+N",
     .command = Command::invert,
     .place = {.left = 480, .top = 1800, .width = 735, .height = 255}},
    {.name = "frmMasque",
     .kind = ControlKind::frame,
     .caption = u"Masque binaire",
     .place = {.left = 1320, .top = 1560, .width = 3135, .height = 975},
     .anchor = Anchor::stretch},
    {.name = "lblMasque0",
     .kind = ControlKind::labelButton,
     .parent = "frmMasque",
     .caption = u"OR",
     .key = "Alt+O",
     .command = Command::mask,
     .place = {.left = 1200, .top = 240, .width = 735, .height = 255},
     .anchor = Anchor::centre},
    {.name = "txtMasque",
     .kind = ControlKind::maskBox,
     .parent = "frmMasque",
     .toolTip = u"Entrez ici le masque binaire en hexadécimal",
     .accessibleName = u"Masque binaire",
     .place = {.left = 120, .top = 600, .width = 2895, .height = 285},
     .anchor = Anchor::stretch},
    {.name = "lblMasque1",
     .kind = ControlKind::labelButton,
     .parent = "frmMasque",
     .caption = u"AND",
     .key = "Alt+A",
     .command = Command::mask,
     .index = 1,
     .place = {.left = 120, .top = 240, .width = 735, .height = 255}},
    {.name = "lblMasque2",
     .kind = ControlKind::labelButton,
     .parent = "frmMasque",
     .caption = u"XOR",
     .key = "Alt+X",
     .command = Command::mask,
     .index = 2,
     .place = {.left = 2280, .top = 240, .width = 735, .height = 255},
     .anchor = Anchor::right},
    {.name = "lblClick",
     .kind = ControlKind::labelButton,
     .caption = u"Convertir",
     .key = "Alt+C",
     .command = Command::convert,
     .place = {.left = 120, .top = 2640, .width = 975, .height = 255}},
    {.name = "cboCodage",
     .kind = ControlKind::list,
     .accessibleName = u"Jeu de caractères",
     .key = "Alt+J",
     .command = Command::characterSet,
     .place = {.left = 1215, .top = 2625, .width = 2145, .height = 300},
     .anchor = Anchor::stretch,
     .entries = kCharacterSetNames},
});

// What assistive technology calls the group of options, and the one line that says what Kodrel
// does: the web app's manifest takes it from here, and the summary test (tests/support/
// summary_once.cmake) holds the desktop entry's comment, the AppStream summary, the page's
// description and the CMake project's description to it.
inline constexpr std::u16string_view kOptionGroupName = u"Notation";
inline constexpr std::u16string_view kSummary =
    u"Une valeur en caractères, en décimal, en hexadécimal et en binaire";

// A key of the window itself, whichever control has the focus, in the portable form of
// Control::key. "Enter" is the Enter key of the main keyboard and of the keypad alike. A window
// key runs whatever modifier keys are held with it (Shift+Enter converts as Enter does), where
// a label-button's key matches only as written.
struct WindowKey {
  std::string_view key;
  Command command;
};

inline constexpr std::array<WindowKey, 2> kWindowKeys{{
    {"Enter", Command::convert},
    {"Escape", Command::close},
}};

// The tool tip of `control`: its own, or for a label-button the key that runs it
// ("Raccourci : Alt+C").
inline std::u16string toolTipOf(const Control& control) {
  if (control.key.empty()) return std::u16string(control.toolTip);
  std::u16string tip = u"Raccourci : ";
  tip.append(control.key.begin(), control.key.end());
  return tip;
}

// The control named `name`, or null when the table has none of that name.
constexpr const Control* findControl(std::string_view name) {
  for (const Control& candidate : kControls) {
    if (candidate.name == name) return &candidate;
  }
  return nullptr;
}

// The control named `name`, for names written in the program: a name the table lacks does
// not compile.
consteval const Control& control(std::string_view name) {
  std::size_t index = 0;
  while (index < kControls.size() && kControls[index].name != name) ++index;
  if (index == kControls.size()) throw "no control of that name";
  return kControls[index];
}

// The control of `kind` that stands for `index`: a value box or option by notation (0..3).
// Throws std::out_of_range when the table has none.
constexpr const Control& control(ControlKind kind, int index) {
  for (const Control& candidate : kControls) {
    if (candidate.kind == kind && candidate.index == index) return candidate;
  }
  throw std::out_of_range("no control of that kind and index");
}

// The label-button that runs `command` with `index` (the mask buttons by operation, 0..2).
// Throws std::out_of_range when the table has none.
constexpr const Control& control(Command command, int index) {
  for (const Control& candidate : kControls) {
    if (candidate.command == command && candidate.index == index) return candidate;
  }
  throw std::out_of_range("no control for that command and index");
}

// Where `control` stands, measured from the top-left corner of what holds it, when the window's
// client area is `clientWidthTwips` wide: its table place up to the table's width (the window
// is never narrower), and beyond it as its anchor says; a control in the frame follows the
// frame's own growth. A half twip of growth is dropped.
constexpr ControlPlace placeAt(const Control& control, int clientWidthTwips) {
  int growth = std::max(clientWidthTwips, kClientWidthTwips) - kClientWidthTwips;
  if (const Control* parent = findControl(control.parent)) {
    growth = placeAt(*parent, clientWidthTwips).width - parent->place.width;
  }
  // How far each edge moves, in halves of the growth.
  int leftHalves = 0;
  int rightHalves = 0;
  switch (control.anchor) {
    case Anchor::left:
      break;
    case Anchor::stretch:
      rightHalves = 2;
      break;
    case Anchor::right:
      leftHalves = rightHalves = 2;
      break;
    case Anchor::centre:
      leftHalves = rightHalves = 1;
      break;
  }
  ControlPlace place = control.place;
  place.left += growth * leftHalves / 2;
  place.width += growth * rightHalves / 2 - growth * leftHalves / 2;
  return place;
}

// The longest value the boxes must show whole: the 96 binary digits of the largest decimal
// number. The page widens no further than its binary box needs for them.
inline constexpr int kWholeValueDigits = 96;
inline constexpr std::string_view kWholeValueBox = "txtValeur3";

}  // namespace kodrel
