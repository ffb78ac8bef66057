// SPDX-License-Identifier: GPL-3.0-or-later
// What only the Qt window has, beside the scenario table that every view runs
// (tests/scenarios, tests/window/scenarios_test.cpp): its size and flags, each
// row of the form's table made as a control of its kind at its place at every
// width, a whole 96-bit value in every box of a widened window, its
// colours and how they follow the desktop's, the keypad's Enter key, the wait
// cursor, captions that fit, what assistive technology sees and presses, and
// the label-buttons' tool tips.
#include "app/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/flat_frame.h"
#include "app/label_button.h"
#include "app/system_colours.h"
#include "conversion/conversions.h"
#include "form/controls.h"

using kodrel::MainWindow;
using kodrel::MessageRequest;
using kodrel::WindowColours;

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void sourceBoxStandsOutAtStart();
  void enterConvertsFromEitherKeyWithAnyModifier_data();
  void enterConvertsFromEitherKeyWithAnyModifier();
  void windowOpensAtTheTableSizeAndOnlyWidens();
  void everyRowOfTheTableIsAControlAtItsPlace_data();
  void everyRowOfTheTableIsAControlAtItsPlace();
  void aWidenedWindowShowsAWholeValueInEveryBox();
  void coloursFollowAnApplicationPaletteChange();
  void lostColoursComeBack_data();
  void lostColoursComeBack();
  void largeCommandShowsWaitCursor();
  void captionsFitTheirControls();
  void controlsHaveAccessibleNamesAndRoles();
  void labelButtonNamesItsKey_data();
  void labelButtonNamesItsKey();
  void pressActionReturnsBeforeTheCommandRuns_data();
  void pressActionReturnsBeforeTheCommandRuns();

 private:
  QLineEdit* valueBox(int index) const;
  QLineEdit* maskBox() const;
  QRadioButton* option(int index) const;
  QWidget* control(const QString& name) const;
  void selectByClick(int index);
  void select(int index);
  void typeInto(QLineEdit* box, const QString& text);
  void checkSourceState(int source) const;

  std::unique_ptr<MainWindow> window_;
  std::vector<MessageRequest> messages_;
};

void MainWindowTest::init() {
  messages_.clear();
  window_ = std::make_unique<MainWindow>();
  window_->setMessagePresenter(
      [this](const MessageRequest& request) { messages_.push_back(request); });
  window_->show();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void MainWindowTest::cleanup() { window_.reset(); }

namespace {

QString nameOf(const kodrel::Control& control) {
  return QString::fromLatin1(control.name.data(), static_cast<qsizetype>(control.name.size()));
}

}  // namespace

QLineEdit* MainWindowTest::valueBox(int index) const {
  return window_->findChild<QLineEdit*>(
      nameOf(kodrel::control(kodrel::ControlKind::valueBox, index)));
}

QLineEdit* MainWindowTest::maskBox() const {
  return window_->findChild<QLineEdit*>(nameOf(kodrel::control("txtMasque")));
}

QRadioButton* MainWindowTest::option(int index) const {
  return window_->findChild<QRadioButton*>(
      nameOf(kodrel::control(kodrel::ControlKind::option, index)));
}

QWidget* MainWindowTest::control(const QString& name) const {
  return window_->findChild<QWidget*>(name);
}

void MainWindowTest::selectByClick(int index) {
  QTest::mouseClick(option(index), Qt::LeftButton, {}, QPoint(5, option(index)->height() / 2));
}

// Selects the option of `index` with the mouse; an option already selected
// (the character option at start-up) is selected anew after another one.
void MainWindowTest::select(int index) {
  if (option(index)->isChecked()) selectByClick((index + 1) % 4);
  selectByClick(index);
}

void MainWindowTest::typeInto(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->setText(text);
}

// The state selectSource leaves: one editable source box in the source
// colours, the other three read-only in the others' colours, the focus in the
// source box.
void MainWindowTest::checkSourceState(int source) const {
  QCOMPARE(int(window_->currentSource()), source);
  QVERIFY(option(source)->isChecked());
  const WindowColours colours = kodrel::windowColours(QApplication::palette());
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(valueBox(i)->isReadOnly(), i != source);
    const kodrel::ColourPair& expected = i == source ? colours.sourceBox : colours.otherBox;
    QCOMPARE(valueBox(i)->palette().color(QPalette::Base), expected.background);
    QCOMPARE(valueBox(i)->palette().color(QPalette::Text), expected.text);
  }
  QCOMPARE(QApplication::focusWidget(), valueBox(source));
}

// The source box in the source colours, the three others in the others'
// colours, which differ.
void MainWindowTest::sourceBoxStandsOutAtStart() {
  const WindowColours colours = kodrel::windowColours(QApplication::palette());
  QVERIFY(colours.sourceBox.background != colours.otherBox.background);
  for (int i = 0; i < 4; ++i) {
    const kodrel::ColourPair& expected = i == 0 ? colours.sourceBox : colours.otherBox;
    QCOMPARE(valueBox(i)->palette().color(QPalette::Base), expected.background);
    QCOMPARE(valueBox(i)->palette().color(QPalette::Text), expected.text);
  }
}

// The scenarios press the main keyboard's Enter (Return) alone; the keypad's
// converts too, and so does Enter with a modifier held.
void MainWindowTest::enterConvertsFromEitherKeyWithAnyModifier_data() {
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
  QTest::newRow("Shift+Enter") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier);
  QTest::newRow("Ctrl+Enter") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void MainWindowTest::enterConvertsFromEitherKeyWithAnyModifier() {
  QFETCH(Qt::Key, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  typeInto(valueBox(0), QStringLiteral("AB"));
  maskBox()->setFocus();
  QTest::keyClick(maskBox(), key, modifiers);
  QCOMPARE(valueBox(1)->text(), QStringLiteral("16706"));
  QCOMPARE(QApplication::focusWidget(), valueBox(0));
}

namespace {

const QSize kTableSize(kodrel::kClientWidthTwips / kodrel::kWindowTwipsPerPixel,
                       kodrel::kClientHeightTwips / kodrel::kWindowTwipsPerPixel);

}  // namespace

// The window opens at the table's size and may become wider, never narrower nor taller.
void MainWindowTest::windowOpensAtTheTableSizeAndOnlyWidens() {
  QCOMPARE(window_->size(), kTableSize);
  QCOMPARE(window_->minimumSize(), kTableSize);
  QCOMPARE(window_->maximumSize(), QSize(QWIDGETSIZE_MAX, kTableSize.height()));
  window_->resize(kTableSize / 2);
  QCOMPARE(window_->size(), kTableSize);
  window_->resize(1000, 2 * kTableSize.height());
  QCOMPARE(window_->size(), QSize(1000, kTableSize.height()));
  QCOMPARE(window_->windowTitle(), QStringLiteral("Kodrel"));
  // A normal window (not a tool or dialog window, which window managers keep
  // out of the taskbar and Alt+Tab) whose only button is the close box.
  QCOMPARE(window_->windowType(), Qt::Window);
  QVERIFY(window_->testAttribute(Qt::WA_QuitOnClose));
  QVERIFY(window_->windowFlags().testFlag(Qt::CustomizeWindowHint));
  QVERIFY(window_->windowFlags().testFlag(Qt::WindowTitleHint));
  QVERIFY(window_->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!window_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!window_->windowIcon().availableSizes().isEmpty());
}

void MainWindowTest::everyRowOfTheTableIsAControlAtItsPlace_data() {
  QTest::addColumn<int>("width");
  QTest::newRow("as it opens") << kTableSize.width();
  QTest::newRow("one and a half times as wide") << kTableSize.width() * 3 / 2;
  QTest::newRow("1000 pixels") << 1000;
}

// The window is made from the form's table: each row is one control of its
// kind, inside its parent, where the form places it at the window's width, with
// its caption and, for a label-button, its key; nothing else is named.
void MainWindowTest::everyRowOfTheTableIsAControlAtItsPlace() {
  QFETCH(int, width);
  window_->resize(width, kTableSize.height());
  QCOMPARE(window_->width(), width);
  for (const kodrel::Control& row : kodrel::kControls) {
    const QString name = nameOf(row);
    QWidget* widget = control(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    const QString parent =
        row.parent.empty() ? QStringLiteral("frmMain")
                           : QString::fromLatin1(row.parent.data(), qsizetype(row.parent.size()));
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    const int scale = kodrel::kWindowTwipsPerPixel;
    const kodrel::ControlPlace place = kodrel::placeAt(row, width * scale);
    QCOMPARE(widget->geometry(), QRect(place.left / scale, place.top / scale, place.width / scale,
                                       place.height / scale));
    const QString caption = QString::fromStdU16String(std::u16string(row.caption));
    switch (row.kind) {
      case kodrel::ControlKind::valueBox:
      case kodrel::ControlKind::maskBox:
        QVERIFY2(qobject_cast<QLineEdit*>(widget) != nullptr, qPrintable(name));
        break;
      case kodrel::ControlKind::option:
        QVERIFY2(qobject_cast<QRadioButton*>(widget) != nullptr, qPrintable(name));
        QCOMPARE(qobject_cast<QRadioButton*>(widget)->text(), caption);
        break;
      case kodrel::ControlKind::labelButton: {
        const auto* button = qobject_cast<kodrel::LabelButton*>(widget);
        QVERIFY2(button != nullptr, qPrintable(name));
        QCOMPARE(button->text(), caption);
        QCOMPARE(
            button->shortcut(),
            QKeySequence::fromString(QString::fromLatin1(row.key.data(), qsizetype(row.key.size())),
                                     QKeySequence::PortableText));
        break;
      }
      case kodrel::ControlKind::frame:
        QVERIFY2(qobject_cast<kodrel::FlatFrame*>(widget) != nullptr, qPrintable(name));
        QCOMPARE(qobject_cast<kodrel::FlatFrame*>(widget)->title(), caption);
        break;
      case kodrel::ControlKind::list: {
        const auto* list = qobject_cast<QComboBox*>(widget);
        QVERIFY2(list != nullptr, qPrintable(name));
        QStringList entries;
        for (const std::u16string_view entry : row.entries) {
          entries.append(QString::fromStdU16String(std::u16string(entry)));
        }
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown.append(list->itemText(i));
        QCOMPARE(shown, entries);
        break;
      }
    }
  }
}

namespace {

// The rectangle a line edit draws its text in: inside its frame, its text margins and the
// margin Qt's line edit keeps on either side of the text.
QRect textArea(const QLineEdit& box) {
  QStyleOptionFrame frame;
  frame.initFrom(&box);
  frame.rect = box.rect();
  frame.lineWidth =
      box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
  frame.midLineWidth = 0;
  constexpr int kLineEditMargin = 2;
  return box.style()
      ->subElementRect(QStyle::SE_LineEditContents, &frame, &box)
      .marginsRemoved(box.textMargins())
      .adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
}

int caretX(QLineEdit& box, int position) {
  box.setCursorPosition(position);
  return box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

}  // namespace

// Widened to 1000 pixels, the window shows the twelve characters of the largest decimal value
// whole in each box: the text's advance fits the box, and from its first character to its last
// it lies inside the box without scrolling.
void MainWindowTest::aWidenedWindowShowsAWholeValueInEveryBox() {
  window_->resize(1000, kTableSize.height());
  typeInto(valueBox(0), QStringLiteral("Kodrel 2027!"));
  window_->runCommand(kodrel::Command::convert);
  QCOMPARE(valueBox(3)->text().size(), 96);
  QVERIFY(valueBox(1)->text() !=
          QString::fromStdU16String(std::u16string(kodrel::OUT_OF_RANGE_TEXT)));
  for (int i = 0; i < 4; ++i) {
    QLineEdit& box = *valueBox(i);
    const QString shown = box.displayText();
    const QRect area = textArea(box);
    const int advance = box.fontMetrics().horizontalAdvance(shown);
    QVERIFY2(advance <= area.width(), qPrintable(QStringLiteral("%1: %2 px of text in %3 px")
                                                     .arg(box.objectName())
                                                     .arg(advance)
                                                     .arg(area.width())));
    const int first = caretX(box, 0);
    const int last = caretX(box, int(shown.size()));
    QVERIFY2(
        first >= 0 && last < box.width(),
        qPrintable(
            QStringLiteral("%1: text from x %2 to %3").arg(box.objectName()).arg(first).arg(last)));
    // The text did not scroll to bring its end into view.
    QCOMPARE(caretX(box, 0), first);
    QVERIFY(std::abs(last - first - advance) <= 1);
  }
}

// A dark scheme whose base and window colours are equal and whose 3-D light
// is too bright for its captions, set while the window shows hexadecimal as
// the source: every control takes the new scheme's colours at once, and the
// source cue stays on the hexadecimal box.
void MainWindowTest::coloursFollowAnApplicationPaletteChange() {
  select(2);
  QPalette dark = QApplication::palette();
  const std::initializer_list<std::pair<QPalette::ColorRole, QColor>> roles{
      {QPalette::Window, QColor(0x010b2c)},     {QPalette::Base, QColor(0x010b2c)},
      {QPalette::WindowText, QColor(0xb0b0b0)}, {QPalette::Text, QColor(0xb0b0b0)},
      {QPalette::Light, QColor(0x979797)},      {QPalette::Button, QColor(0x010b2c)},
      {QPalette::ButtonText, QColor(0xb0b0b0)}};
  for (const auto& [role, colour] : roles) dark.setColor(role, colour);
  const QPalette light = QApplication::palette();
  const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });
  QApplication::setPalette(dark);

  // The window hears of the change from a posted event.
  const WindowColours colours = kodrel::windowColours(dark);
  QVERIFY(colours.otherBox.background != colours.sourceBox.background);
  QTRY_COMPARE(valueBox(2)->palette().color(QPalette::Base), colours.sourceBox.background);
  checkSourceState(2);
  for (const QString& name : {QStringLiteral("optChoix0"), QStringLiteral("frmMasque")}) {
    QCOMPARE(control(name)->palette().color(QPalette::WindowText), colours.caption);
  }
  for (const QString& name : {QStringLiteral("lblNot"), QStringLiteral("lblMasque1")}) {
    QCOMPARE(control(name)->palette().color(QPalette::Window), colours.labelButton.background);
    QCOMPARE(control(name)->palette().color(QPalette::WindowText), colours.labelButton.text);
  }
  QCOMPARE(maskBox()->palette().color(QPalette::Base), colours.sourceBox.background);
  QCOMPARE(window_->palette().color(QPalette::Window), dark.color(QPalette::Window));
}

void MainWindowTest::lostColoursComeBack_data() {
  QTest::addColumn<int>("change");
  QTest::newRow("style change") << int(QEvent::StyleChange);
  QTest::newRow("application palette change") << int(QEvent::ApplicationPaletteChange);
  QTest::newRow("window palette change") << int(QEvent::PaletteChange);
}

// A new style re-polishes the controls and may drop the colours they were
// given while the application palette stays the same: when the change reaches
// the window, every control shows its colours again.
void MainWindowTest::lostColoursComeBack() {
  QFETCH(int, change);
  select(2);
  for (const QString& name : {QStringLiteral("txtValeur2"), QStringLiteral("txtValeur0"),
                              QStringLiteral("lblNot"), QStringLiteral("optChoix1")}) {
    control(name)->setPalette(QPalette());
  }
  const WindowColours colours = kodrel::windowColours(QApplication::palette());
  QVERIFY(valueBox(2)->palette().color(QPalette::Base) != colours.sourceBox.background ||
          valueBox(0)->palette().color(QPalette::Base) != colours.otherBox.background);

  QEvent event(static_cast<QEvent::Type>(change));
  QApplication::sendEvent(window_.get(), &event);
  checkSourceState(2);
  QCOMPARE(control(QStringLiteral("lblNot"))->palette().color(QPalette::Window),
           colours.labelButton.background);
  QCOMPARE(control(QStringLiteral("lblNot"))->palette().color(QPalette::WindowText),
           colours.labelButton.text);
  QCOMPARE(control(QStringLiteral("optChoix1"))->palette().color(QPalette::WindowText),
           colours.caption);
}

void MainWindowTest::largeCommandShowsWaitCursor() {
  // The cursor in force whenever the hexadecimal box is written or a message
  // box is shown.
  std::vector<Qt::CursorShape> shapes;
  const auto record = [&shapes] {
    const QCursor* cursor = QApplication::overrideCursor();
    shapes.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
  };
  connect(valueBox(2), &QLineEdit::textChanged, this, record);
  window_->setMessagePresenter([&record](const MessageRequest&) { record(); });

  typeInto(valueBox(0), QStringLiteral("A"));
  window_->runCommand(kodrel::Command::convert);
  typeInto(valueBox(0), QString(5000, u'A'));
  window_->runCommand(kodrel::Command::convert);
  maskBox()->setText(QString(5000, u'G'));
  window_->runCommand(kodrel::Command::mask, 0);

  QCOMPARE(shapes,
           (std::vector<Qt::CursorShape>{Qt::ArrowCursor, Qt::WaitCursor, Qt::ArrowCursor}));
  QVERIFY(!QApplication::overrideCursor());
}

void MainWindowTest::captionsFitTheirControls() {
  for (const QRadioButton* option : window_->findChildren<QRadioButton*>()) {
    const QFontMetrics metrics = option->fontMetrics();
    const QStyle* style = option->style();
    const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
                          style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
    QVERIFY2(indicator + metrics.boundingRect(option->text()).width() <= option->width(),
             qPrintable(option->text()));
    QVERIFY2(metrics.height() <= option->height(), qPrintable(option->text()));
  }
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    const QFontMetrics metrics = label->fontMetrics();
    QVERIFY2(metrics.boundingRect(label->text()).width() <= label->contentsRect().width(),
             qPrintable(label->text()));
    QVERIFY2(metrics.height() <= label->contentsRect().height(), qPrintable(label->text()));
  }
  const QGroupBox* frame = window_->findChild<QGroupBox*>(QStringLiteral("frmMasque"));
  const QFontMetrics frameMetrics = frame->fontMetrics();
  QVERIFY(frameMetrics.boundingRect(frame->title()).width() < frame->width() - 16);
  // The caption sits on the top line, above the mask buttons.
  QVERIFY(frameMetrics.height() <= control(QStringLiteral("lblMasque0"))->y());
}

void MainWindowTest::controlsHaveAccessibleNamesAndRoles() {
  const QStringList boxNames{"Caractère", "Code Ascii", "Hexadécimal", "Binaire"};
  for (int i = 0; i < 4; ++i) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(valueBox(i));
    QCOMPARE(box->role(), QAccessible::EditableText);
    QCOMPARE(box->text(QAccessible::Name), boxNames[i]);
  }
  QCOMPARE(QAccessible::queryAccessibleInterface(maskBox())->text(QAccessible::Name),
           QStringLiteral("Masque binaire"));

  const std::vector<std::pair<QString, QString>> buttons{
      {"lblClick", "Convertir"}, {"lblNot", "NOT"},     {"lblAbout", "About"},
      {"lblMasque0", "OR"},      {"lblMasque1", "AND"}, {"lblMasque2", "XOR"}};
  for (const auto& [name, caption] : buttons) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(control(name));
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), caption);
    QVERIFY(button->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
  }

  QAccessibleInterface* list =
      QAccessible::queryAccessibleInterface(control(QStringLiteral("cboCodage")));
  QCOMPARE(list->role(), QAccessible::ComboBox);
  QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Jeu de caractères"));
  QCOMPARE(list->text(QAccessible::Value), QStringLiteral("Windows-1252"));
  QCOMPARE(list->childCount(), 4);
  QCOMPARE(list->child(2)->text(QAccessible::Name), QStringLiteral("UTF-16 BE"));

  typeInto(valueBox(0), QStringLiteral("AB"));
  QAccessible::queryAccessibleInterface(control(QStringLiteral("lblClick")))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  QTRY_COMPARE(valueBox(1)->text(), QStringLiteral("16706"));
}

void MainWindowTest::labelButtonNamesItsKey_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("key");
  QTest::newRow("Convertir") << "lblClick"
                             << "Alt+C";
  QTest::newRow("NOT") << "lblNot"
                       << "Alt+N";
  QTest::newRow("OR") << "lblMasque0"
                      << "Alt+O";
  QTest::newRow("AND") << "lblMasque1"
                       << "Alt+A";
  QTest::newRow("XOR") << "lblMasque2"
                       << "Alt+X";
  QTest::newRow("About") << "lblAbout"
                         << "F1";
}

void MainWindowTest::labelButtonNamesItsKey() {
  QFETCH(QString, name);
  QFETCH(QString, key);
  QWidget* button = control(name);
  QCOMPARE(button->toolTip(), QStringLiteral("Raccourci : ") + key);
  QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  QAccessibleActionInterface* actions =
      QAccessible::queryAccessibleInterface(button)->actionInterface();
  QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
           QStringList{key});
}

void MainWindowTest::pressActionReturnsBeforeTheCommandRuns_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("message");
  QTest::newRow("About") << "lblAbout"
                         << "A propos de ...";
  QTest::newRow("OR with an invalid mask") << "lblMasque0"
                                           << "Kodrel";
}

// An assistive client's press returns at once, as Qt's own buttons do; the
// command, and any message box it opens, follows from the event loop.
void MainWindowTest::pressActionReturnsBeforeTheCommandRuns() {
  QFETCH(QString, name);
  QFETCH(QString, message);
  maskBox()->setText(QStringLiteral("Z"));
  QAccessible::queryAccessibleInterface(control(name))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  QVERIFY(messages_.empty());
  QTRY_COMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].caption, message);
}

int runMainWindowTests(int argc, char** argv) {
  MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
