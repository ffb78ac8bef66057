// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's controls as one table: each control's name, kind, captions, key and place in
// twips (1440 to the inch), in the window's tab-index order, and the Command it runs; beside it
// the keys that belong to the window rather than to a control (Enter, Escape), the tool tip that
// names a key, and how many twips each view draws to a pixel. The Qt window makes every widget
// and key in one loop over these tables; the web page's markup, layout and keys are generated
// from them at build time (form/tools/form_table.cpp), so that both views show the same window.
// Command is the one vocabulary of what a control or key runs: the form runs it
// (form/form.h: runCommand), and its C interface takes the same numbers (form/form_c.h).

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kodrel {

enum class ControlKind { valueBox, option, maskBox, labelButton, frame };

// What a control or a key runs: an option chooses the source (`select`), a label-button or a
// window key runs its command. The form runs every command before `close`, with the control's
// index as its argument; `close` closes the window, which only a desktop window can do (a page
// cannot close its browser tab); `none` is a control that runs nothing (a box, the frame). The
// numbers are those of the C interface (form/form_c.h checks them), so the order is fixed.
enum class Command { select, convert, mask, invert, about, close, none };

struct ControlPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Control {
  std::string_view name;
  ControlKind kind;
  // The enclosing control (the frame), or empty for the window itself; `place` is measured
  // from the enclosing control's top-left corner.
  std::string_view parent;
  // An option's, label-button's or frame's caption.
  std::u16string_view caption;
  std::u16string_view toolTip;
  // What assistive technology calls a text box.
  std::u16string_view accessibleName;
  // A label-button's key, in the portable form "Alt+C" (Qt's and ARIA's spelling alike).
  std::string_view key;
  Command command = Command::none;
  // The index the control stands for: its notation (value boxes, options) or its mask
  // operation (mask buttons).
  int index = 0;
  ControlPlace place;
};

inline constexpr int kClientWidthTwips = 4530;
inline constexpr int kClientHeightTwips = 2970;

// The desktop window draws 15 twips to a logical pixel, the size its layout was drawn for (a
// font of 11 pixels). The page draws 10 to a CSS pixel: a CSS pixel is smaller on most screens
// than a desktop's logical one, and at 10 the smallest box and button stand 28.5 and 25.5
// pixels high, above the 24 pixels that a touch target needs.
inline constexpr int kWindowTwipsPerPixel = 15;
inline constexpr int kPageTwipsPerPixel = 10;
// Below this width in CSS pixels the page stands its controls in one column, each option above
// its own box; from it on, it lays them out as the window does.
inline constexpr int kPageNarrowBelowPixels = 480;

inline constexpr std::array<Control, 16> kControls{{
    {"txtValeur0",
     ControlKind::valueBox,
     "",
     u"",
     u"Ascii",
     u"Caractère",
     "",
     Command::none,
     0,
     {1440, 120, 3015, 285}},
    {"optChoix0",
     ControlKind::option,
     "",
     u"Caractère",
     u"",
     u"",
     "",
     Command::select,
     0,
     {120, 240, 1095, 195}},
    {"optChoix1",
     ControlKind::option,
     "",
     u"Code Ascii",
     u"",
     u"",
     "",
     Command::select,
     1,
     {120, 600, 1095, 195}},
    {"optChoix2",
     ControlKind::option,
     "",
     u"Hexadécimal",
     u"",
     u"",
     "",
     Command::select,
     2,
     {120, 960, 1335, 195}},
    {"optChoix3",
     ControlKind::option,
     "",
     u"Binaire",
     u"",
     u"",
     "",
     Command::select,
     3,
     {120, 1320, 1095, 195}},
    {"txtValeur1",
     ControlKind::valueBox,
     "",
     u"",
     u"Decimal",
     u"Code Ascii",
     "",
     Command::none,
     1,
     {1440, 480, 3015, 285}},
    {"txtValeur2",
     ControlKind::valueBox,
     "",
     u"",
     u"Hexadécimal",
     u"Hexadécimal",
     "",
     Command::none,
     2,
     {1440, 840, 3015, 285}},
    {"txtValeur3",
     ControlKind::valueBox,
     "",
     u"",
     u"Binaire",
     u"Binaire",
     "",
     Command::none,
     3,
     {1440, 1200, 3015, 285}},
    {"lblAbout",
     ControlKind::labelButton,
     "",
     u"About",
     u"",
     u"",
     "F1",
     Command::about,
     0,
     {3480, 2640, 975, 255}},
    {"lblNot",
     ControlKind::labelButton,
     "",
     u"NOT",
     u"",
     u"",
     "Alt+N",
     Command::invert,
     0,
     {480, 1800, 735, 255}},
    {"frmMasque",
     ControlKind::frame,
     "",
     u"Masque binaire",
     u"",
     u"",
     "",
     Command::none,
     0,
     {1320, 1560, 3135, 975}},
    {"lblMasque0",
     ControlKind::labelButton,
     "frmMasque",
     u"OR",
     u"",
     u"",
     "Alt+O",
     Command::mask,
     0,
     {1200, 240, 735, 255}},
    {"txtMasque",
     ControlKind::maskBox,
     "frmMasque",
     u"",
     u"Entrez ici le masque binaire en hexadécimal",
     u"Masque binaire",
     "",
     Command::none,
     0,
     {120, 600, 2895, 285}},
    {"lblMasque1",
     ControlKind::labelButton,
     "frmMasque",
     u"AND",
     u"",
     u"",
     "Alt+A",
     Command::mask,
     1,
     {120, 240, 735, 255}},
    {"lblMasque2",
     ControlKind::labelButton,
     "frmMasque",
     u"XOR",
     u"",
     u"",
     "Alt+X",
     Command::mask,
     2,
     {2280, 240, 735, 255}},
    {"lblClick",
     ControlKind::labelButton,
     "",
     u"Convertir",
     u"",
     u"",
     "Alt+C",
     Command::convert,
     0,
     {120, 2640, 975, 255}},
}};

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

}  // namespace kodrel
