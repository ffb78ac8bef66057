// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's rules, without a toolkit. A view (the Qt window, the web page) keeps the
// controls and shows; the rules are here. For each user action the view hands the five texts
// and currentSource, as a FormState, to runCommand with the Command and index of the control or
// key the user acted on (form/controls.h), and applies the FormChange that comes back: the
// texts to write, the read-only states and the source notation (which box is drawn as the
// source), then the message to show, then the box to focus. The commands reach the engine
// through conversion/conversions.h, with the form's settings (its character set and decimal
// separator, FormState::settings); the About text comes from form/about_text.h and the
// controls' names, captions and places from form/controls.h. form/form_c.h offers the same
// commands to a C caller (the web page's script, through WebAssembly).
//
// The form is a function of the view's state rather than an object that keeps it: the Qt
// window's boxes already hold the texts, and a copy kept here would be a second truth to keep
// in step. The C interface, whose caller has no such state, keeps one for it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/conversions.h"
#include "form/controls.h"

namespace kodrel {

// The boxes by index: the four value boxes by notation (0 character text, 1 decimal,
// 2 hexadecimal, 3 binary), then the mask box.
inline constexpr int kValueBoxes = 4;
inline constexpr int kMaskBox = 4;
inline constexpr int kBoxes = 5;

// The settings as the window opens: Windows-1252 and the decimal separator ".", until the view
// gives its locale's (decimalSeparatorFor).
inline constexpr ConversionSettings kStartSettings{CharacterSet::windows1252, u'.'};

// What the commands read: the texts of the five boxes, the source notation, and the settings
// every conversion takes.
struct FormState {
  std::array<std::u16string, kBoxes> texts;
  std::uint8_t currentSource = 0;
  ConversionSettings settings = kStartSettings;
};

enum class MessageIcon { none, information };

// A modal message with an OK button only: the view shows it and waits for it to be closed
// before the focus moves. Its text breaks lines with "\n" alone, as both views show it.
struct FormMessage {
  MessageIcon icon = MessageIcon::none;
  std::u16string caption;
  std::u16string text;
};

// What takes the input focus besides the five boxes: the list of character sets, by the focus
// index that follows the boxes' indices.
inline constexpr int kCharacterSetList = kBoxes;
inline constexpr int kFocusTargets = kBoxes + 1;

// What a command changed. Only what is set changes; a view applies it in the order of the
// members: texts, read-only states, source, character set, message, focus.
struct FormChange {
  // The new text of each box the command wrote, by box index.
  std::array<std::optional<std::u16string>, kBoxes> texts;
  // Whether each value box refuses typing, by notation.
  std::optional<std::array<bool, kValueBoxes>> readOnly;
  // The new source notation: its box is drawn as the source, the three others not.
  std::optional<std::uint8_t> currentSource;
  // The character set the form's settings now hold, which the list shows chosen.
  std::optional<CharacterSet> characterSet;
  // Shown, and waited for, before the focus moves.
  std::optional<FormMessage> message;
  // What takes the input focus: a box by its index, or kCharacterSetList.
  std::optional<int> focus;
};

// The box of `control`: a value box's notation, kMaskBox for the mask box, -1 for a control
// that is no box.
constexpr int boxOf(const Control& control) {
  switch (control.kind) {
    case ControlKind::valueBox:
      return control.index;
    case ControlKind::maskBox:
      return kMaskBox;
    default:
      return -1;
  }
}

// The focus index of `control` (FormChange::focus): its box, kCharacterSetList for the list, -1
// for a control that never takes the focus.
constexpr int focusOf(const Control& control) {
  return control.kind == ControlKind::list ? kCharacterSetList : boxOf(control);
}

// The form as the window opens: every box empty, the character notation the source, its box
// focused. No box refuses typing yet: only selectSource sets that.
inline constexpr std::uint8_t kStartSource = 0;
inline constexpr int kStartFocus = 0;

// Makes the option `checkedOption` (0..3: the first checked option of the group) the source:
// its box keeps its text and becomes editable, the three others are emptied and refuse
// typing, and the focus goes to the source box. An index outside 0..3 changes nothing.
FormChange selectSource(const FormState& form, int checkedOption);

// Converts the source box's text into the three other notations, in ascending order, and
// focuses the source box. The source box is not written. A currentSource outside 0..3
// changes nothing.
FormChange convertFromSource(const FormState& form);

// Runs `command` as the control or key that names it does, with the control's index: select
// (selectSource with the option `index`), convert, mask (applyMask with the operation `index`),
// invert, about, characterSet (chooseCharacterSet with the set `index`); each as its function
// below says. `close` and `none`, which the form does not
// run, change nothing: closing the window is the view's.
FormChange runCommand(const FormState& form, Command command, int index);

// Combines the hexadecimal value, once converted, digit by digit with the mask by OR (0),
// AND (1) or XOR (2), writes the result into the hexadecimal box and converts from there into
// every box; the focus ends in the source box. A mask that is empty or not hexadecimal is
// refused with the message "Entrez un masque binaire valide" (captioned with the program's
// title, no icon), after which the mask box takes the focus and nothing else changes. A value
// or mask the operation cannot take (a digit that is not hexadecimal, 32,767 digits or more)
// leaves "Hors de la plage" in the mask box after the first Convert, and so does an operation
// outside 0..2 once the mask is valid.
FormChange applyMask(const FormState& form, int operation);

// Turns every binary digit of the value, once converted, over and converts the result into
// every box; the focus ends in the source box. A binary box that holds anything but "0" and
// "1" after that Convert (the out-of-range text of a failed conversion) is left as it is.
FormChange invertBinary(const FormState& form);

// The About box: the information message captioned "A propos de ..." with aboutText. The
// focus stays where it was.
FormChange showAbout();

// Makes `set` (0..kCharacterSets - 1, by CharacterSet) the character set of the form's
// settings and converts from the source box in it, so that every box shows the same value in
// the new set; the focus goes to the list, where the arrow keys choose on. A set outside that
// range changes nothing.
FormChange chooseCharacterSet(const FormState& form, int set);

// Whether a command on `form` may take long enough that a view should show that it is busy.
bool isLongCommand(const FormState& form);

// The decimal separator that a form reads numbers with in a locale whose separator is
// `localeSeparator`: that separator when it is one UTF-16 unit, otherwise ".".
char16_t decimalSeparatorFor(std::u16string_view localeSeparator);

}  // namespace kodrel
