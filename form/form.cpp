// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/form.h"

#include <utility>

#include "conversion/conversions.h"
#include "form/about_text.h"
#include "runtime/failure.h"

namespace kodrel {

namespace {

// A command at work on its own copy of the form, noting which boxes it writes.
class Run {
 public:
  explicit Run(const FormState& form) : form_(form) {}

  const std::u16string& text(int box) const { return form_.texts[static_cast<std::size_t>(box)]; }
  std::uint8_t currentSource() const { return form_.currentSource; }

  void write(int box, std::u16string text) {
    form_.texts[static_cast<std::size_t>(box)] = std::move(text);
    written_[static_cast<std::size_t>(box)] = true;
  }

  void convert() {
    const int source = form_.currentSource;
    if (source >= kValueBoxes) return;
    for (int target = 0; target < kValueBoxes; ++target) {
      if (target != source)
        write(target, convertValue(text(source), source, target, form_.settings));
    }
    change_.focus = source;
  }

  // Writes `value` into the box of `notation`, converts from there and gives the source back
  // to the user's notation.
  void convertFromWritten(int notation, std::u16string value) {
    const std::uint8_t userSource = form_.currentSource;
    write(notation, std::move(value));
    form_.currentSource = static_cast<std::uint8_t>(notation);
    convert();
    form_.currentSource = userSource;
    change_.focus = userSource;
  }

  FormChange& change() { return change_; }

  // The change, with the final text of every box written.
  FormChange finish() && {
    for (std::size_t box = 0; box < written_.size(); ++box) {
      if (written_[box]) change_.texts[box] = std::move(form_.texts[box]);
    }
    return std::move(change_);
  }

 private:
  FormState form_;
  std::array<bool, kBoxes> written_{};
  FormChange change_;
};

// A command on texts longer than this is a long one.
constexpr std::size_t kLongText = 2048;

}  // namespace

FormChange selectSource(const FormState& form, int checkedOption) {
  if (checkedOption < 0 || checkedOption >= kValueBoxes) return {};
  Run run(form);
  std::array<bool, kValueBoxes> readOnly{};
  for (int i = 0; i < kValueBoxes; ++i) {
    const bool selected = i == checkedOption;
    readOnly[static_cast<std::size_t>(i)] = !selected;
    if (!selected) run.write(i, std::u16string());
  }
  FormChange& change = run.change();
  change.readOnly = readOnly;
  change.currentSource = static_cast<std::uint8_t>(checkedOption);
  change.focus = checkedOption;
  return std::move(run).finish();
}

FormChange convertFromSource(const FormState& form) {
  Run run(form);
  run.convert();
  return std::move(run).finish();
}

FormChange applyMask(const FormState& form, int operation) {
  Run run(form);
  const std::u16string& mask = run.text(kMaskBox);
  if (!isValidMask(mask)) {
    run.change().message = FormMessage{MessageIcon::none, std::u16string(buildVersion().title),
                                       std::u16string(u"Entrez un masque binaire valide")};
    run.change().focus = kMaskBox;
    return std::move(run).finish();
  }
  run.convert();
  std::u16string result;
  try {
    result = combineWithMask(run.text(hexadecimal), mask, static_cast<MaskOperation>(operation));
  } catch (const RuntimeFailure&) {
    run.write(kMaskBox, std::u16string(OUT_OF_RANGE_TEXT));
    return std::move(run).finish();
  }
  run.convertFromWritten(hexadecimal, std::move(result));
  return std::move(run).finish();
}

FormChange invertBinary(const FormState& form) {
  Run run(form);
  run.convert();
  std::optional<std::u16string> inverted = invertBinaryDigits(run.text(binary));
  if (inverted) run.convertFromWritten(binary, std::move(*inverted));
  return std::move(run).finish();
}

FormChange showAbout() {
  FormChange change;
  change.message = FormMessage{MessageIcon::information, std::u16string(u"A propos de ..."),
                               aboutText(buildVersion())};
  return change;
}

FormChange chooseCharacterSet(const FormState& form, int set) {
  if (set < 0 || set >= kCharacterSets) return {};
  FormState chosen = form;
  chosen.settings.characterSet = static_cast<CharacterSet>(set);
  Run run(chosen);
  run.convert();
  run.change().characterSet = chosen.settings.characterSet;
  run.change().focus = kCharacterSetList;
  return std::move(run).finish();
}

FormChange runCommand(const FormState& form, Command command, int index) {
  switch (command) {
    case Command::select:
      return selectSource(form, index);
    case Command::convert:
      return convertFromSource(form);
    case Command::mask:
      return applyMask(form, index);
    case Command::invert:
      return invertBinary(form);
    case Command::about:
      return showAbout();
    case Command::characterSet:
      return chooseCharacterSet(form, index);
    case Command::close:
    case Command::none:
      break;
  }
  return {};
}

bool isLongCommand(const FormState& form) {
  for (const std::u16string& text : form.texts) {
    if (text.size() > kLongText) return true;
  }
  return false;
}

char16_t decimalSeparatorFor(std::u16string_view localeSeparator) {
  return localeSeparator.size() == 1 ? localeSeparator.front() : u'.';
}

}  // namespace kodrel
