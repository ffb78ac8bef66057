// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario table (tests/scenarios) on the form itself: each scenario played as a view with
// no toolkit would play it, twice, through FormState and FormChange, and through the C
// interface as the page's script calls it. The runner keeps what a view keeps (the focus, the
// checked option, the open message, whether the window was closed) and takes the keys, the
// label-buttons' and the list's commands from the form's tables (form/controls.h); every text,
// read-only state, source, character set, message and focus it checks comes from the form.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "form/controls.h"
#include "form/form.h"
#include "form/form_c.h"
#include "tests/scenarios/scenario_table.h"

namespace kodrel {
namespace {

using scenarios::Json;
using scenarios::kBoxNames;
using scenarios::kFocusNames;
using scenarios::kMessageButton;

// A step or expectation this runner does not know: the scenario fails on it.
class NotImplemented : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a command leaves for the view besides the texts and states: the message, the focus.
struct Outcome {
  std::optional<FormMessage> message;
  std::optional<int> focus;
};

// The form, reached one way or the other.
class FormDriver {
 public:
  virtual ~FormDriver() = default;
  virtual std::u16string text(int box) const = 0;
  virtual void setText(int box, const std::u16string& text) = 0;
  virtual std::array<bool, kValueBoxes> readOnly() const = 0;
  virtual int source() const = 0;
  virtual int characterSet() const = 0;
  virtual Outcome run(Command command, int index) = 0;
  // Gives the form the decimal separator of the scenario's locale.
  virtual void useLocaleSeparator(std::u16string_view separator) = 0;
};

// Through FormState and FormChange (form/form.h), applying each change as a view does.
class StateDriver : public FormDriver {
 public:
  std::u16string text(int box) const override { return state_.texts[index(box)]; }
  void setText(int box, const std::u16string& text) override { state_.texts[index(box)] = text; }
  std::array<bool, kValueBoxes> readOnly() const override { return readOnly_; }
  int source() const override { return state_.currentSource; }
  int characterSet() const override { return static_cast<int>(state_.settings.characterSet); }
  void useLocaleSeparator(std::u16string_view separator) override {
    state_.settings.decimalSeparator = decimalSeparatorFor(separator);
  }

  Outcome run(Command command, int argument) override {
    FormChange change = runCommand(state_, command, argument);
    for (int box = 0; box < kBoxes; ++box) {
      if (change.texts[index(box)]) state_.texts[index(box)] = *change.texts[index(box)];
    }
    if (change.readOnly) readOnly_ = *change.readOnly;
    if (change.currentSource) state_.currentSource = *change.currentSource;
    if (change.characterSet) state_.settings.characterSet = *change.characterSet;
    return {change.message, change.focus};
  }

 private:
  static std::size_t index(int box) { return static_cast<std::size_t>(box); }

  FormState state_;
  std::array<bool, kValueBoxes> readOnly_{};
};

// Through the C interface (form/form_c.h), as the page's script calls it.
class CDriver : public FormDriver {
 public:
  std::u16string text(int box) const override {
    return units(kodrel_form_text(form_.get(), box), kodrel_form_text_length(form_.get(), box));
  }

  void setText(int box, const std::u16string& text) override {
    std::uint16_t* units = kodrel_form_prepare_text(form_.get(), box, text.size());
    if (units == nullptr) throw std::runtime_error("kodrel_form_prepare_text refused the text");
    std::copy(text.begin(), text.end(), units);
  }

  std::array<bool, kValueBoxes> readOnly() const override {
    const int bits = kodrel_form_read_only(form_.get());
    std::array<bool, kValueBoxes> readOnly{};
    for (int box = 0; box < kValueBoxes; ++box) readOnly[box] = (bits & (1 << box)) != 0;
    return readOnly;
  }

  int source() const override { return kodrel_form_current_source(form_.get()); }
  int characterSet() const override { return kodrel_form_character_set(form_.get()); }
  void useLocaleSeparator(std::u16string_view separator) override {
    kodrel_form_set_decimal_separator(form_.get(), separator.size(),
                                      separator.empty() ? 0 : separator.front());
  }

  Outcome run(Command command, int argument) override {
    const int changed = kodrel_form_run(form_.get(), static_cast<int>(command), argument);
    if (changed < 0) throw std::runtime_error("kodrel_form_run refused the command");
    Outcome outcome;
    if ((changed & KODREL_CHANGED_MESSAGE) != 0) {
      const int icon = kodrel_form_message_icon(form_.get());
      outcome.message = FormMessage{icon == 1 ? MessageIcon::information : MessageIcon::none,
                                    units(kodrel_form_message_caption(form_.get()),
                                          kodrel_form_message_caption_length(form_.get())),
                                    units(kodrel_form_message_text(form_.get()),
                                          kodrel_form_message_text_length(form_.get()))};
    }
    if ((changed & KODREL_CHANGED_FOCUS) != 0) outcome.focus = kodrel_form_focus(form_.get());
    return outcome;
  }

 private:
  static std::u16string units(const std::uint16_t* text, std::size_t length) {
    return {reinterpret_cast<const char16_t*>(text), length};
  }

  struct Deleter {
    void operator()(KodrelForm* form) const { kodrel_form_destroy(form); }
  };
  std::unique_ptr<KodrelForm, Deleter> form_{kodrel_form_create()};
};

// A view without a toolkit: what a person's steps do to the form, and what then holds.
class FormRunner {
 public:
  explicit FormRunner(FormDriver& form) : form_(form) {}

  void take(const Json& step) {
    const std::string kind = step.at("do").get<std::string>();
    if (kind == "type" || kind == "paste") {
      const int box = scenarios::boxIndex(step.at("box").get<std::string>());
      if (!clickReachesTheWindow()) return;
      focus_ = std::string(kBoxNames[box]);
      if (box < kValueBoxes && form_.readOnly()[static_cast<std::size_t>(box)]) return;
      const std::u16string text = scenarios::textOf(step.at("text"));
      form_.setText(box, kind == "type" ? form_.text(box) + text : text);
    } else if (kind == "click") {
      click(step.at("control").get<std::string>());
    } else if (kind == "press") {
      press(step.at("key").get<std::string>());
    } else if (kind == "choose") {
      if (!clickReachesTheWindow()) return;
      const std::string name = step.at("control").get<std::string>();
      const Control& list = *findControl(name);
      focus_ = name;
      chooseEntry(list, scenarios::entryIndex(list, step.at("entry").get<std::string>()));
    } else {
      throw NotImplemented("the step \"" + kind + "\" is not implemented by the form's runner");
    }
  }

  // What differs from `expect`, one line each.
  std::vector<std::string> differences(const Json& expect) const {
    std::vector<std::string> found;
    for (const auto& [what, expected] : expect.items()) {
      if (what == "texts") {
        for (int box = 0; box < kBoxes; ++box) {
          const Json& text = expected.at(static_cast<std::size_t>(box));
          if (text.is_null()) continue;
          const std::u16string wanted = scenarios::textOf(text);
          if (form_.text(box) != wanted) {
            found.push_back(std::string(kBoxNames[box]) + " holds " +
                            scenarios::readable(form_.text(box)) + ", expected " +
                            scenarios::readable(wanted));
          }
        }
      } else if (what == "readOnly") {
        const std::array<bool, kValueBoxes> readOnly = form_.readOnly();
        if (Json(readOnly) != expected) {
          found.push_back("read-only " + Json(readOnly).dump() + ", expected " + expected.dump());
        }
      } else if (what == "source") {
        if (form_.source() != expected.get<int>()) {
          found.push_back("source " + std::to_string(form_.source()) + ", expected " +
                          expected.dump());
        }
      } else if (what == "message") {
        const std::string difference = messageDifference(expected);
        if (!difference.empty()) found.push_back(difference);
      } else if (what == "focus") {
        if (focused() != expected.get<std::string>()) {
          found.push_back("focus in " + focused() + ", expected " + expected.get<std::string>());
        }
      } else if (what == "characterSet") {
        const Control& list = control(Command::characterSet, 0);
        const std::u16string_view shown =
            list.entries[static_cast<std::size_t>(form_.characterSet())];
        if (scenarios::entryIndex(list, expected.get<std::string>()) != form_.characterSet()) {
          found.push_back("character set " + std::string(shown.begin(), shown.end()) +
                          ", expected " + expected.get<std::string>());
        }
      } else if (what == "closed") {
        if (!closed_) found.push_back("the window is open, expected closed");
      } else {
        throw NotImplemented("the expectation \"" + what +
                             "\" is not implemented by the form's runner");
      }
    }
    return found;
  }

 private:
  // Whether a click reaches the window's controls: not once closed, nor past an open message.
  bool clickReachesTheWindow() const { return !closed_ && !message_; }

  std::string focused() const { return message_ ? std::string(kMessageButton) : focus_; }

  void click(const std::string& name) {
    if (name == kMessageButton) {
      if (!message_) throw std::runtime_error("no message is open to click its button");
      return closeMessage();
    }
    if (!clickReachesTheWindow()) return;
    const Control* control = findControl(name);
    if (control == nullptr) throw NotImplemented("no control " + name + " in the form's table");
    switch (control->kind) {
      case ControlKind::valueBox:
      case ControlKind::maskBox:
      case ControlKind::list:
        focus_ = name;
        break;
      case ControlKind::option:
        if (control->index == checked_) {
          focus_ = name;
        } else {
          choose(control->index);
        }
        break;
      case ControlKind::labelButton:
        runCommand(control->command, control->index);
        break;
      case ControlKind::frame:
        break;
    }
  }

  void press(const std::string& key) {
    if (closed_) return;
    if (message_) {
      // A message takes the keys: Enter and Escape close it, no other does anything.
      if (key == "Enter" || key == "Escape") closeMessage();
      return;
    }
    if (key == "Up" || key == "Down") return arrow(key == "Down" ? 1 : -1);
    for (const WindowKey& windowKey : kWindowKeys) {
      if (windowKey.key == key) return runCommand(windowKey.command, 0);
    }
    for (const Control& control : kControls) {
      if (control.key.empty() || control.key != key) continue;
      // A list's key puts the focus in it; a label-button's runs its command.
      if (control.kind == ControlKind::list) {
        focus_ = std::string(control.name);
        return;
      }
      return runCommand(control.command, control.index);
    }
    throw NotImplemented("the key " + key + " is not implemented by the form's runner");
  }

  // An arrow key in the option group chooses the option above or below the focused one, in a
  // list the entry above or below the chosen one (none past the first or the last); in a box
  // it only moves the caret.
  void arrow(int step) {
    const Control* control = findControl(focus_);
    if (control != nullptr && control->kind == ControlKind::list) {
      const int next = form_.characterSet() + step;
      if (next >= 0 && next < static_cast<int>(control->entries.size()))
        chooseEntry(*control, next);
      return;
    }
    if (control == nullptr || control->kind != ControlKind::option) return;
    const int next = control->index + step;
    if (next < 0 || next >= kValueBoxes) {
      throw NotImplemented("an arrow key past the first or last option");
    }
    choose(next);
  }

  void choose(int option) {
    checked_ = option;
    apply(form_.run(Command::select, option));
  }

  // Choosing the entry a list already shows changes nothing, as choosing the checked option.
  void chooseEntry(const Control& list, int entry) {
    if (entry != form_.characterSet()) apply(form_.run(list.command, entry));
  }

  // Runs a label-button's or window key's command: closing the window is the view's, every
  // other command the form's.
  void runCommand(Command command, int index) {
    if (command == Command::close) {
      closed_ = true;
      return;
    }
    apply(form_.run(command, index));
  }

  // A view shows the message, and moves the focus once it is closed.
  void apply(const Outcome& outcome) {
    if (outcome.message) {
      message_ = outcome.message;
      focusAfterMessage_ = outcome.focus;
    } else if (outcome.focus) {
      focus_ = std::string(kFocusNames[static_cast<std::size_t>(*outcome.focus)]);
    }
  }

  void closeMessage() {
    message_.reset();
    if (focusAfterMessage_) {
      focus_ = std::string(kFocusNames[static_cast<std::size_t>(*focusAfterMessage_)]);
    }
    focusAfterMessage_.reset();
  }

  std::string messageDifference(const Json& expected) const {
    if (expected.is_null()) {
      return message_
                 ? "a message is open (" + scenarios::readable(message_->text) + "), expected none"
                 : "";
    }
    if (!message_) return "no message is open, expected one";
    const std::string icon = message_->icon == MessageIcon::information ? "information" : "none";
    std::string found;
    if (message_->caption != scenarios::textOf(expected.at("caption"))) {
      found += "message caption " + scenarios::readable(message_->caption) + ", expected " +
               expected.at("caption").dump() + "; ";
    }
    if (icon != expected.at("icon").get<std::string>()) {
      found += "message icon " + icon + ", expected " + expected.at("icon").dump() + "; ";
    }
    if (message_->text != scenarios::textOf(expected.at("text"))) {
      found += "message text " + scenarios::readable(message_->text) + ", expected " +
               scenarios::readable(scenarios::textOf(expected.at("text")));
    }
    return found;
  }

  FormDriver& form_;
  std::string focus_ = std::string(kBoxNames[kStartFocus]);
  int checked_ = kStartSource;
  std::optional<FormMessage> message_;
  std::optional<int> focusAfterMessage_;
  bool closed_ = false;
};

struct Case {
  std::string driver;
  int scenario;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.driver << ' ' << c.scenario; }

std::vector<Case> cases() {
  std::size_t count = 0;
  try {
    count = scenarios::scenarioTable().at("scenarios").size();
  } catch (const scenarios::TableError&) {
    return {{"table", -1}};
  }
  std::vector<Case> all;
  for (const char* driver : {"state", "c"}) {
    for (std::size_t i = 0; i < count; ++i) all.push_back({driver, static_cast<int>(i)});
  }
  return all;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  if (info.param.scenario < 0) return "TableFollowsItsSchema";
  const Json& scenario =
      scenarios::scenarioTable().at("scenarios").at(static_cast<std::size_t>(info.param.scenario));
  return info.param.driver + "_" + scenario.at("name").get<std::string>();
}

class FormScenarioTest : public testing::TestWithParam<Case> {};

TEST_P(FormScenarioTest, HoldsAfterEveryStep) {
  const Json& table =
      scenarios::scenarioTable();  // fails the test when the table breaks its schema
  const Json& scenario = table.at("scenarios").at(static_cast<std::size_t>(GetParam().scenario));
  std::unique_ptr<FormDriver> form;
  if (GetParam().driver == "state") {
    form = std::make_unique<StateDriver>();
  } else {
    form = std::make_unique<CDriver>();
  }
  const auto separator = table.at("locales").at(scenarios::localeOf(scenario)).get<std::string>();
  form->useLocaleSeparator(std::u16string(separator.begin(), separator.end()));
  FormRunner runner(*form);

  const auto check = [&](std::size_t step, const Json& expect) {
    for (const std::string& difference : runner.differences(expect)) {
      ADD_FAILURE() << scenarios::failureAt(scenario, step, difference);
    }
  };
  if (scenario.contains("start")) check(0, scenario.at("start"));
  const Json& steps = scenario.at("steps");
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Json& step = steps[i];
    if (step.contains("cannot") && step.at("cannot").contains("form")) {
      std::cout << scenarios::failureAt(scenario, i + 1,
                                        "not taken by the form, nor any step "
                                        "after it: " +
                                            step.at("cannot").at("form").get<std::string>())
                << '\n';
      return;
    }
    try {
      runner.take(step);
      if (step.contains("expect")) check(i + 1, step.at("expect"));
    } catch (const std::exception& error) {
      FAIL() << scenarios::failureAt(scenario, i + 1, error.what());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FormScenarioTest, testing::ValuesIn(cases()), caseName);

}  // namespace
}  // namespace kodrel
