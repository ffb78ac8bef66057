// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/form_c.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "form/form.h"

static_assert(sizeof(uint16_t) == sizeof(char16_t) && alignof(uint16_t) == alignof(char16_t));

// The C constants are the form's commands by number, and every command the form runs (those
// before close) has one: KODREL_COMMANDS, which follows the last constant, counts them.
static_assert(KODREL_SELECT == static_cast<int>(kodrel::Command::select));
static_assert(KODREL_CONVERT == static_cast<int>(kodrel::Command::convert));
static_assert(KODREL_MASK == static_cast<int>(kodrel::Command::mask));
static_assert(KODREL_INVERT == static_cast<int>(kodrel::Command::invert));
static_assert(KODREL_ABOUT == static_cast<int>(kodrel::Command::about));
static_assert(KODREL_CHARACTER_SET == static_cast<int>(kodrel::Command::characterSet));
static_assert(KODREL_COMMANDS == static_cast<int>(kodrel::Command::close),
              "a command before Command::close needs its constant in form_c.h");

static_assert(KODREL_WINDOWS_1252 == static_cast<int>(kodrel::CharacterSet::windows1252));
static_assert(KODREL_UTF_8 == static_cast<int>(kodrel::CharacterSet::utf8));
static_assert(KODREL_UTF_16_BE == static_cast<int>(kodrel::CharacterSet::utf16be));
static_assert(KODREL_UTF_16_LE == static_cast<int>(kodrel::CharacterSet::utf16le));
static_assert(KODREL_CHARACTER_SETS == kodrel::kCharacterSets);

struct KodrelForm {
  kodrel::FormState state;
  std::array<bool, kodrel::kValueBoxes> readOnly{};
  int focus = -1;
  std::optional<kodrel::FormMessage> message;
};

namespace {

bool isBox(int box) { return box >= 0 && box < kodrel::kBoxes; }

const uint16_t* units(const std::u16string& text) {
  return reinterpret_cast<const uint16_t*>(text.data());
}

// Keeps `change` in `form` and says what it changed, in kodrel_form_run's bits.
int keep(KodrelForm& form, kodrel::FormChange&& change) {
  int changed = 0;
  for (int box = 0; box < kodrel::kBoxes; ++box) {
    std::optional<std::u16string>& text = change.texts[static_cast<std::size_t>(box)];
    if (text) {
      form.state.texts[static_cast<std::size_t>(box)] = std::move(*text);
      changed |= 1 << box;
    }
  }
  if (change.readOnly) form.readOnly = *change.readOnly;
  if (change.currentSource) {
    form.state.currentSource = *change.currentSource;
    changed |= KODREL_CHANGED_SOURCE;
  }
  if (change.characterSet) {
    form.state.settings.characterSet = *change.characterSet;
    changed |= KODREL_CHANGED_CHARACTER_SET;
  }
  form.message = std::move(change.message);
  if (form.message) changed |= KODREL_CHANGED_MESSAGE;
  form.focus = change.focus.value_or(-1);
  if (change.focus) changed |= KODREL_CHANGED_FOCUS;
  return changed;
}

}  // namespace

extern "C" {

KodrelForm* kodrel_form_create(void) { return new (std::nothrow) KodrelForm(); }

void kodrel_form_destroy(KodrelForm* form) { delete form; }

uint16_t* kodrel_form_prepare_text(KodrelForm* form, int box, size_t length) {
  if (!isBox(box)) return nullptr;
  std::u16string& text = form->state.texts[static_cast<std::size_t>(box)];
  try {
    text.resize(length);
  } catch (const std::exception&) {
    return nullptr;
  }
  return reinterpret_cast<uint16_t*>(text.data());
}

const uint16_t* kodrel_form_text(const KodrelForm* form, int box) {
  return isBox(box) ? units(form->state.texts[static_cast<std::size_t>(box)]) : nullptr;
}

size_t kodrel_form_text_length(const KodrelForm* form, int box) {
  return isBox(box) ? form->state.texts[static_cast<std::size_t>(box)].size() : 0;
}

int kodrel_form_current_source(const KodrelForm* form) { return form->state.currentSource; }

int kodrel_form_read_only(const KodrelForm* form) {
  int bits = 0;
  for (int box = 0; box < kodrel::kValueBoxes; ++box) {
    if (form->readOnly[static_cast<std::size_t>(box)]) bits |= 1 << box;
  }
  return bits;
}

int kodrel_form_run(KodrelForm* form, int command, int argument) {
  // The form runs every command before close; close and none are the views'.
  if (command < 0 || command >= static_cast<int>(kodrel::Command::close)) return -1;
  try {
    return keep(*form,
                kodrel::runCommand(form->state, static_cast<kodrel::Command>(command), argument));
  } catch (const std::exception&) {
    return -1;
  }
}

int kodrel_form_focus(const KodrelForm* form) { return form->focus; }

int kodrel_form_message_icon(const KodrelForm* form) {
  if (!form->message) return -1;
  return form->message->icon == kodrel::MessageIcon::information ? 1 : 0;
}

const uint16_t* kodrel_form_message_caption(const KodrelForm* form) {
  return form->message ? units(form->message->caption) : nullptr;
}

size_t kodrel_form_message_caption_length(const KodrelForm* form) {
  return form->message ? form->message->caption.size() : 0;
}

const uint16_t* kodrel_form_message_text(const KodrelForm* form) {
  return form->message ? units(form->message->text) : nullptr;
}

size_t kodrel_form_message_text_length(const KodrelForm* form) {
  return form->message ? form->message->text.size() : 0;
}

void kodrel_form_set_decimal_separator(KodrelForm* form, size_t length, uint16_t first) {
  // The rule reads only whether the separator is one unit, and which: a text of `first` of the
  // same length, cut at two, stands for it.
  const std::u16string separator(std::min<size_t>(length, 2), static_cast<char16_t>(first));
  form->state.settings.decimalSeparator = kodrel::decimalSeparatorFor(separator);
}

int kodrel_form_character_set(const KodrelForm* form) {
  return static_cast<int>(form->state.settings.characterSet);
}

}  // extern "C"
