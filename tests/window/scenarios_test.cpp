// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario table (tests/scenarios) in the Qt window: each scenario played on a new window,
// in its locale, as a person plays it. Every step is a real key or mouse event delivered
// through the window system (QTest on the QWindow), so that modality, shortcuts and focus work
// as for a person; pastes go through the clipboard and the boxes' own paste key. Messages are
// the window's real message boxes, read from the screen and closed by key or by their button.
// Each step is taken from the event loop: one that opens a message box waits in that box's own
// loop, and the steps after it are taken from there, as a person's keys reach the open box.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/system_colours.h"
#include "tests/scenarios/scenario_table.h"
#include "tests/support/window_test_support.h"

using kodrel::MainWindow;
using kodrel::scenarios::Json;

namespace {

QString toQString(const std::u16string& text) { return QString::fromStdU16String(text); }

QString nameOf(const Json& value) { return QString::fromStdString(value.get<std::string>()); }

std::string readable(const QString& text) {
  return kodrel::scenarios::readable(text.toStdU16String());
}

// The message box open over the window, if any.
QMessageBox* openMessage() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// The keys of the table: the window's and the label-buttons' (form/controls.h), the arrows.
bool keyOf(const std::string& name, Key& key) {
  const QKeySequence sequence =
      QKeySequence::fromString(QString::fromStdString(name), QKeySequence::PortableText);
  if (name == "Enter") {
    key = {Qt::Key_Return, Qt::NoModifier};
  } else if (sequence.count() == 1) {
    key = {sequence[0].key(), sequence[0].keyboardModifiers()};
  } else {
    return false;
  }
  return key.key != Qt::Key_unknown;
}

}  // namespace

class WindowScenarioTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void play_data();
  void play();

 private:
  // Takes the next step from the event loop, and checks it once the window has settled.
  void takeNext();
  void settle(std::size_t step, int tries);
  void finish();
  void take(const Json& step);
  QStringList differences(const Json& expect) const;
  QString messageDifference(const Json& expected) const;
  QString focused() const;

  void click(QWidget* control, QPoint where);
  void clickControl(const QString& name);
  void clickIntoBox(const QString& name);
  void chooseEntry(const QString& list, const QString& entry);
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void typeText(const QString& text);
  QLineEdit* box(int index) const;

  std::unique_ptr<MainWindow> window_;
  const Json* scenario_ = nullptr;
  std::size_t next_ = 0;
  // The steps whose events are still being delivered, and whether a message was open as each
  // step began.
  std::set<std::size_t> taking_;
  std::map<std::size_t, bool> messageBefore_;
  bool done_ = false;
  QStringList failures_;
};

void WindowScenarioTest::cleanup() {
  window_.reset();
  QLocale::setDefault(QLocale::c());
}

void WindowScenarioTest::play_data() {
  QTest::addColumn<int>("index");
  try {
    const Json& table = kodrel::scenarios::scenarioTable();
    for (std::size_t i = 0; i < table.at("scenarios").size(); ++i) {
      const std::string name = table.at("scenarios")[i].at("name").get<std::string>();
      QTest::newRow(name.c_str()) << static_cast<int>(i);
    }
  } catch (const kodrel::scenarios::TableError& error) {
    qWarning("%s", error.what());
    QTest::newRow("the table breaks its schema") << -1;
  }
}

void WindowScenarioTest::play() {
  QFETCH(int, index);
  QVERIFY2(index >= 0, "the scenario table breaks its schema");
  const Json& scenario =
      kodrel::scenarios::scenarioTable().at("scenarios").at(static_cast<std::size_t>(index));
  scenario_ = &scenario;
  failures_.clear();
  next_ = 0;
  done_ = false;

  QLocale::setDefault(
      QLocale(QString::fromStdString(kodrel::scenarios::localeOf(scenario)).replace('-', '_')));
  window_ = std::make_unique<MainWindow>();
  window_->show();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));

  if (scenario.contains("start")) {
    QStringList found;
    try {
      found = differences(scenario.at("start"));
    } catch (const std::exception& error) {
      found << QString::fromUtf8(error.what());
    }
    for (const QString& difference : found) {
      failures_ << QString::fromStdString(
          kodrel::scenarios::failureAt(scenario, 0, difference.toStdString()));
    }
  }
  QTimer::singleShot(0, this, &WindowScenarioTest::takeNext);
  QTRY_VERIFY_WITH_TIMEOUT(done_, 120000);
  QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join(QLatin1Char('\n'))));
}

void WindowScenarioTest::takeNext() {
  const Json& steps = scenario_->at("steps");
  if (next_ == steps.size() || !failures_.isEmpty()) return finish();
  const std::size_t step = next_++;
  const Json& current = steps[step];
  if (current.contains("cannot") && current.at("cannot").contains("window")) {
    qInfo("%s",
          kodrel::scenarios::failureAt(*scenario_, step + 1,
                                       "not taken by the window, nor any step after it: " +
                                           current.at("cannot").at("window").get<std::string>())
              .c_str());
    return finish();
  }
  // Scheduled first: when the step opens a message box, this runs in the box's loop.
  QTimer::singleShot(0, this, [this, step] { settle(step, 0); });
  messageBefore_[step] = openMessage() != nullptr;
  taking_.insert(step);
  try {
    take(current);
  } catch (const std::exception& error) {
    failures_ << QString::fromStdString(
        kodrel::scenarios::failureAt(*scenario_, step + 1, error.what()));
  }
  taking_.erase(step);
}

// Checks what the step expects, trying again for a while when the window is still settling
// (a message box being activated, the focus coming back after it closed).
void WindowScenarioTest::settle(std::size_t step, int tries) {
  QMessageBox* message = openMessage();
  // QTest delivers each event from the event loop: the step goes on until its events are all
  // delivered, unless it opened a message box, whose loop it then waits in.
  if (taking_.count(step) != 0 && (message == nullptr || messageBefore_[step])) {
    QTimer::singleShot(5, this, [this, step, tries] { settle(step, tries); });
    return;
  }
  // As a window manager does: the message box is activated when it opens, the window again
  // once the box closes.
  if (message != nullptr && !message->isActiveWindow()) message->activateWindow();
  if (message == nullptr && window_->isVisible() && QApplication::activeWindow() == nullptr) {
    window_->activateWindow();
  }
  const Json& current = scenario_->at("steps")[step];
  QStringList found;
  try {
    if (current.contains("expect")) found = differences(current.at("expect"));
  } catch (const std::exception& error) {
    failures_ << QString::fromStdString(
        kodrel::scenarios::failureAt(*scenario_, step + 1, error.what()));
    return finish();
  }
  if (!found.isEmpty() && tries < 50) {
    QTimer::singleShot(20, this, [this, step, tries] { settle(step, tries + 1); });
    return;
  }
  for (const QString& difference : found) {
    failures_ << QString::fromStdString(
        kodrel::scenarios::failureAt(*scenario_, step + 1, difference.toStdString()));
  }
  QTimer::singleShot(0, this, &WindowScenarioTest::takeNext);
}

// The scenario is over: a message box left open is closed, so that its loop ends.
void WindowScenarioTest::finish() {
  if (QMessageBox* message = openMessage()) message->done(0);
  done_ = true;
}

void WindowScenarioTest::take(const Json& step) {
  const std::string kind = step.at("do").get<std::string>();
  if (kind == "type") {
    clickIntoBox(nameOf(step.at("box")));
    typeText(toQString(kodrel::scenarios::textOf(step.at("text"))));
  } else if (kind == "paste") {
    clickIntoBox(nameOf(step.at("box")));
    press(Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(toQString(kodrel::scenarios::textOf(step.at("text"))));
    press(Qt::Key_V, Qt::ControlModifier);
  } else if (kind == "click") {
    clickControl(nameOf(step.at("control")));
  } else if (kind == "choose") {
    chooseEntry(nameOf(step.at("control")), nameOf(step.at("entry")));
  } else if (kind == "press") {
    Key key{};
    if (!keyOf(step.at("key").get<std::string>(), key)) {
      throw std::runtime_error("the key " + step.at("key").get<std::string>() +
                               " is not implemented by the window's runner");
    }
    press(key.key, key.modifiers);
  } else {
    throw std::runtime_error("the step \"" + kind + "\" is not implemented by the window's runner");
  }
}

// A mouse click as the window system delivers it: a window under a modal box gets none.
void WindowScenarioTest::click(QWidget* control, QPoint where) {
  QWidget* top = control->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    control->mapTo(top, where));
}

void WindowScenarioTest::clickControl(const QString& name) {
  if (name == QLatin1String(kodrel::scenarios::kMessageButton)) {
    QMessageBox* message = openMessage();
    if (message == nullptr) throw std::runtime_error("no message is open to click its button");
    QAbstractButton* ok = message->button(QMessageBox::Ok);
    return click(ok, ok->rect().center());
  }
  auto* control = findControl<QWidget>(*window_, name);
  if (qobject_cast<QLineEdit*>(control) != nullptr) return clickIntoBox(name);
  if (qobject_cast<QRadioButton*>(control) != nullptr) {
    return click(control, QPoint(5, control->height() / 2));
  }
  click(control, control->rect().center());
}

// Opens the list with a click, and clicks the entry in the list it shows.
void WindowScenarioTest::chooseEntry(const QString& name, const QString& entry) {
  auto* list = findControl<QComboBox>(*window_, name);
  const int index = list->findText(entry);
  if (index < 0) throw std::runtime_error("the list has no entry " + entry.toStdString());
  click(list, list->rect().center());
  QAbstractItemView* shown = list->view();
  if (!QTest::qWaitForWindowExposed(shown->window())) {
    throw std::runtime_error("the list did not open");
  }
  click(shown->viewport(), shown->visualRect(list->model()->index(index, 0)).center());
}

// Clicks at the end of the box's text, and goes to its end with the keyboard.
void WindowScenarioTest::clickIntoBox(const QString& name) {
  auto* box = findControl<QLineEdit>(*window_, name);
  click(box, QPoint(box->width() - 4, box->height() / 2));
  press(Qt::Key_End);
}

// A key press as the window system delivers it, to the window that has the focus.
void WindowScenarioTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWindow* target = QGuiApplication::focusWindow();
  if (target == nullptr) target = window_->windowHandle();
  QTest::keyClick(target, key, modifiers);
}

void WindowScenarioTest::typeText(const QString& text) {
  for (const QChar character : text) {
    QWindow* target = QGuiApplication::focusWindow();
    if (target == nullptr) target = window_->windowHandle();
    QTest::keyClick(target, character.toLatin1());
  }
}

QLineEdit* WindowScenarioTest::box(int index) const {
  return findControl<QLineEdit>(*window_, QString::fromLatin1(kodrel::scenarios::kBoxNames[index]));
}

QString WindowScenarioTest::focused() const {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return QStringLiteral("nothing");
  if (QMessageBox* message = openMessage(); message != nullptr && message->isAncestorOf(focus)) {
    return focus == message->button(QMessageBox::Ok)
               ? QString::fromLatin1(kodrel::scenarios::kMessageButton)
               : QStringLiteral("the message's ") + focus->metaObject()->className();
  }
  return focus->objectName();
}

QStringList WindowScenarioTest::differences(const Json& expect) const {
  QStringList found;
  for (const auto& [what, expected] : expect.items()) {
    if (what == "texts") {
      for (int i = 0; i < 5; ++i) {
        const Json& text = expected.at(static_cast<std::size_t>(i));
        if (text.is_null()) continue;
        // The window shows every unit as it is.
        const QString wanted = toQString(kodrel::scenarios::textOf(text));
        if (box(i)->text() != wanted) {
          found << box(i)->objectName() + QStringLiteral(" shows ") +
                       QString::fromStdString(readable(box(i)->text())) +
                       QStringLiteral(", expected ") + QString::fromStdString(readable(wanted));
        }
      }
    } else if (what == "readOnly") {
      for (int i = 0; i < 4; ++i) {
        if (box(i)->isReadOnly() != expected.at(static_cast<std::size_t>(i)).get<bool>()) {
          found << box(i)->objectName() +
                       (box(i)->isReadOnly()
                            ? QStringLiteral(" refuses typing, expected to take it")
                            : QStringLiteral(" takes typing, expected to refuse it"));
        }
      }
    } else if (what == "source") {
      // The source is what a person sees: its option checked, its box in the source colours.
      const int source = expected.get<int>();
      const QColor sourceColour =
          kodrel::windowColours(QApplication::palette()).sourceBox.background;
      for (int i = 0; i < 4; ++i) {
        const bool drawn = box(i)->palette().color(QPalette::Base) == sourceColour;
        auto* option = findControl<QRadioButton>(*window_, QStringLiteral("optChoix%1").arg(i));
        if (drawn != (i == source) || option->isChecked() != (i == source)) {
          found << QStringLiteral("notation %1 %2 as the source, expected %3")
                       .arg(i)
                       .arg(drawn ? QStringLiteral("is drawn") : QStringLiteral("is not drawn"))
                       .arg(source);
        }
      }
    } else if (what == "message") {
      const QString difference = messageDifference(expected);
      if (!difference.isEmpty()) found << difference;
    } else if (what == "focus") {
      if (focused() != nameOf(expected)) {
        found << QStringLiteral("focus in ") + focused() + QStringLiteral(", expected ") +
                     nameOf(expected);
      }
    } else if (what == "characterSet") {
      const std::string_view name = kodrel::scenarios::kFocusNames[kodrel::kCharacterSetList];
      const auto* list = findControl<QComboBox>(
          *window_, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
      if (list->currentText() != nameOf(expected)) {
        found << QStringLiteral("the list shows ") + list->currentText() +
                     QStringLiteral(", expected ") + nameOf(expected);
      }
    } else if (what == "closed") {
      if (window_->isVisible()) found << QStringLiteral("the window is open, expected closed");
    } else {
      throw std::runtime_error("the expectation \"" + what +
                               "\" is not implemented by the window's runner");
    }
  }
  return found;
}

QString WindowScenarioTest::messageDifference(const Json& expected) const {
  QMessageBox* message = openMessage();
  if (expected.is_null()) {
    return message == nullptr ? QString()
                              : QStringLiteral("a message is open (") + message->text() +
                                    QStringLiteral("), expected none");
  }
  if (message == nullptr) return QStringLiteral("no message is open, expected one");
  QStringList found;
  const QString caption = toQString(kodrel::scenarios::textOf(expected.at("caption")));
  if (message->windowTitle() != caption) {
    found << QStringLiteral("message caption ") + message->windowTitle() +
                 QStringLiteral(", expected ") + caption;
  }
  const QMessageBox::Icon icon =
      expected.at("icon") == "information" ? QMessageBox::Information : QMessageBox::NoIcon;
  if (message->icon() != icon) {
    found << QStringLiteral("message icon %1, expected %2").arg(message->icon()).arg(icon);
  }
  const QString text = toQString(kodrel::scenarios::textOf(expected.at("text")));
  if (message->text() != text) {
    found << QStringLiteral("message text ") + QString::fromStdString(readable(message->text())) +
                 QStringLiteral(", expected ") + QString::fromStdString(readable(text));
  }
  return found.join(QStringLiteral("; "));
}

QTEST_MAIN(WindowScenarioTest)

#include "scenarios_test.moc"
