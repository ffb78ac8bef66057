// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <memory>
#include <vector>

#include "app/system_colours.h"

using kodrel::MainWindow;
using kodrel::MessageRequest;
using kodrel::WindowColours;

namespace {

const QString kOutOfRange = QStringLiteral("Hors de la plage");
const QString kInvalidMask = QStringLiteral("Entrez un masque binaire valide");
const QString kNul = QString(QChar(0));
// 2 to the 96th: one more than the largest decimal value.
const QString kTooLargeDecimal = QStringLiteral("79228162514264337593543950336");

// The binary digits of the character codes of `text` (all below 256).
QString bitsOf(const QString& text) {
  QString bits;
  for (const QChar character : text) {
    bits += QStringLiteral("%1").arg(character.unicode(), 8, 2, QLatin1Char('0'));
  }
  return bits;
}

QString invertedBitsOf(const QString& text) {
  QString bits = bitsOf(text);
  for (QChar& bit : bits) bit = bit == u'0' ? u'1' : u'0';
  return bits;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startsWithCharacterSourceAndFocus_data();
  void startsWithCharacterSourceAndFocus();
  void windowIsFixedNormalWindowOfTheLayoutSize();
  void selectSourceKeepsOnlyTheSourceText_data();
  void selectSourceKeepsOnlyTheSourceText();
  void arrowKeyInOptionGroupMovesFocusToNewSource();
  void coloursFollowAnApplicationPaletteChange();
  void lostColoursComeBack_data();
  void lostColoursComeBack();
  void enterConvertsFromAnyControl_data();
  void enterConvertsFromAnyControl();
  void escapeClosesFromAnyControl_data();
  void escapeClosesFromAnyControl();
  void convertFillsTheOtherBoxes_data();
  void convertFillsTheOtherBoxes();
  void convertKeepsResultsWhole();
  void convertRunsFromLabelButtonClick();
  void maskCombinesAndConverts_data();
  void maskCombinesAndConverts();
  void invalidMaskIsRefusedWithMessage_data();
  void invalidMaskIsRefusedWithMessage();
  void maskFailureIsWrittenIntoMaskBox_data();
  void maskFailureIsWrittenIntoMaskBox();
  void notTurnsOverBinaryDigits_data();
  void notTurnsOverBinaryDigits();
  void notTwiceGivesTheValueBack();
  void largeCommandShowsWaitCursor();
  void aboutShowsInformationBox();
  void captionsFitTheirControls();
  void controlsHaveAccessibleNamesAndRoles();
  void shortcutRunsWhatAClickRuns_data();
  void shortcutRunsWhatAClickRuns();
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

QLineEdit* MainWindowTest::valueBox(int index) const {
  return window_->findChild<QLineEdit*>(QStringLiteral("txtValeur%1").arg(index));
}

QLineEdit* MainWindowTest::maskBox() const {
  return window_->findChild<QLineEdit*>(QStringLiteral("txtMasque"));
}

QRadioButton* MainWindowTest::option(int index) const {
  return window_->findChild<QRadioButton*>(QStringLiteral("optChoix%1").arg(index));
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

void MainWindowTest::startsWithCharacterSourceAndFocus_data() {
  QTest::addColumn<int>("index");
  QTest::newRow("character") << 0;
  QTest::newRow("decimal") << 1;
  QTest::newRow("hexadecimal") << 2;
  QTest::newRow("binary") << 3;
}

void MainWindowTest::startsWithCharacterSourceAndFocus() {
  QFETCH(int, index);
  const WindowColours colours = kodrel::windowColours(QApplication::palette());
  QVERIFY(colours.sourceBox.background != colours.otherBox.background);
  QCOMPARE(int(window_->currentSource()), 0);
  QCOMPARE(option(index)->isChecked(), index == 0);
  QVERIFY(valueBox(index)->text().isEmpty());
  QVERIFY(maskBox()->text().isEmpty());
  QVERIFY(!valueBox(index)->isReadOnly());
  QCOMPARE(valueBox(index)->palette().color(QPalette::Base),
           index == 0 ? colours.sourceBox.background : colours.otherBox.background);
  QCOMPARE(QApplication::focusWidget(), valueBox(0));

  // Not read-only yet: typing reaches a lower box before any selection.
  valueBox(index)->setFocus();
  QTest::keyClicks(valueBox(index), QStringLiteral("12"));
  QCOMPARE(valueBox(index)->text(), QStringLiteral("12"));
}

void MainWindowTest::windowIsFixedNormalWindowOfTheLayoutSize() {
  QCOMPARE(window_->size(), QSize(302, 198));
  QCOMPARE(window_->minimumSize(), window_->maximumSize());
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
  QCOMPARE(valueBox(2)->geometry(), QRect(96, 56, 201, 19));
  QCOMPARE(control(QStringLiteral("lblMasque1"))->geometry(), QRect(8, 16, 49, 17));
  QVERIFY(!window_->windowIcon().availableSizes().isEmpty());
}

void MainWindowTest::selectSourceKeepsOnlyTheSourceText_data() {
  QTest::addColumn<QString>("converted");
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<int>("source");
  QTest::addColumn<QString>("kept");

  QTest::newRow("hexadecimal keeps what Convert wrote")
      << QStringLiteral("AB") << QStringList{} << 2 << QStringLiteral("4142");
  QTest::newRow("decimal keeps what the user typed before any selection")
      << QString() << QStringList{"x", "123", "y", "z"} << 1 << QStringLiteral("123");
  QTest::newRow("binary with an empty box")
      << QString() << QStringList{"x", "1", "2", ""} << 3 << QString();
  QTest::newRow("binary keeps what Convert wrote")
      << QStringLiteral("AB") << QStringList{} << 3 << QStringLiteral("0100000101000010");
}

void MainWindowTest::selectSourceKeepsOnlyTheSourceText() {
  QFETCH(QString, converted);
  QFETCH(QStringList, typed);
  QFETCH(int, source);
  QFETCH(QString, kept);

  if (!converted.isEmpty()) {
    typeInto(valueBox(0), converted);
    window_->convertFromSource();
  }
  for (int i = 0; i < typed.size(); ++i) valueBox(i)->setText(typed[i]);
  select(source);

  checkSourceState(source);
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(valueBox(i)->text(), i == source ? kept : QString());
  }

  // A read-only box refuses typing.
  const int other = (source + 1) % 4;
  valueBox(other)->setFocus();
  QTest::keyClicks(valueBox(other), QStringLiteral("7"));
  QVERIFY(valueBox(other)->text().isEmpty());
}

void MainWindowTest::arrowKeyInOptionGroupMovesFocusToNewSource() {
  option(0)->setFocus();
  QTest::keyClick(option(0), Qt::Key_Down);
  checkSourceState(1);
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

void MainWindowTest::enterConvertsFromAnyControl_data() {
  QTest::addColumn<QString>("focused");
  QTest::addColumn<int>("key");
  for (const char* name : {"txtValeur0", "txtValeur3", "txtMasque", "optChoix0"}) {
    QTest::addRow("Return in %s", name) << QString::fromLatin1(name) << int(Qt::Key_Return);
    QTest::addRow("keypad Enter in %s", name) << QString::fromLatin1(name) << int(Qt::Key_Enter);
  }
}

void MainWindowTest::enterConvertsFromAnyControl() {
  QFETCH(QString, focused);
  QFETCH(int, key);
  select(0);
  typeInto(valueBox(0), QStringLiteral("AB"));
  maskBox()->setText(QStringLiteral("0F"));
  QWidget* target = control(focused);
  target->setFocus();
  QSignalSpy returns(maskBox(), &QLineEdit::returnPressed);

  QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

  QCOMPARE(valueBox(1)->text(), QStringLiteral("16706"));
  QCOMPARE(valueBox(2)->text(), QStringLiteral("4142"));
  QCOMPARE(maskBox()->text(), QStringLiteral("0F"));
  QCOMPARE(returns.count(), 0);
  QVERIFY(messages_.empty());
  QCOMPARE(QApplication::focusWidget(), valueBox(0));
}

void MainWindowTest::escapeClosesFromAnyControl_data() {
  QTest::addColumn<QString>("focused");
  for (const char* name : {"txtValeur0", "txtValeur2", "txtMasque", "optChoix3"}) {
    QTest::newRow(name) << QString::fromLatin1(name);
  }
}

void MainWindowTest::escapeClosesFromAnyControl() {
  QFETCH(QString, focused);
  typeInto(valueBox(0), QStringLiteral("not converted"));
  QWidget* target = control(focused);
  target->setFocus();
  QTest::keyClick(target, Qt::Key_Escape);
  QVERIFY(!window_->isVisible());
  QVERIFY(messages_.empty());
}

void MainWindowTest::convertFillsTheOtherBoxes_data() {
  QTest::addColumn<int>("source");
  QTest::addColumn<QStringList>("boxes");  // all four after the command

  QTest::newRow("character AB") << 0 << QStringList{"AB", "16706", "4142", "0100000101000010"};
  QTest::newRow("hexadecimal 4142") << 2 << QStringList{"AB", "16706", "4142", "0100000101000010"};
  QTest::newRow("binary") << 3 << QStringList{"AB", "16706", "4142", "0100000101000010"};
  QTest::newRow("decimal 16706") << 1 << QStringList{"AB", "16706", "4142", "100000101000010"};
  QTest::newRow("thirteen characters overflow the decimal only")
      << 0
      << QStringList{"ABCDEFGHIJKLM", kOutOfRange, "4142434445464748494A4B4C4D",
                     bitsOf(QStringLiteral("ABCDEFGHIJKLM"))};
  QTest::newRow("empty decimal empties the others") << 1 << QStringList{"", "", "", ""};
  QTest::newRow("lower-case hexadecimal stays as typed")
      << 2 << QStringList{QStringLiteral("\u00FF"), "255", "ff", "11111111"};
  QTest::newRow("decimal beyond 96 bits")
      << 1 << QStringList{kOutOfRange, kTooLargeDecimal, kOutOfRange, kOutOfRange};
}

void MainWindowTest::convertFillsTheOtherBoxes() {
  QFETCH(int, source);
  QFETCH(QStringList, boxes);
  select(source);
  for (int i = 0; i < 4; ++i) valueBox(i)->setText(i == source ? boxes[i] : QStringLiteral("old"));

  window_->convertFromSource();
  for (int i = 0; i < 4; ++i) QCOMPARE(valueBox(i)->text(), boxes[i]);
  checkSourceState(source);

  window_->convertFromSource();
  for (int i = 0; i < 4; ++i) QCOMPARE(valueBox(i)->text(), boxes[i]);
}

void MainWindowTest::convertKeepsResultsWhole() {
  typeInto(valueBox(0), QString(32766, QChar(0xFF)));
  window_->convertFromSource();
  QCOMPARE(valueBox(2)->text(), QString(65532, u'F'));
  QCOMPARE(valueBox(3)->text(), QString(262128, u'1'));
  QCOMPARE(valueBox(1)->text(), kOutOfRange);

  maskBox()->setText(QString(40000, u'0'));
  QCOMPARE(maskBox()->text().size(), 40000);
}

void MainWindowTest::convertRunsFromLabelButtonClick() {
  typeInto(valueBox(0), QStringLiteral("AB"));
  QWidget* button = control(QStringLiteral("lblClick"));
  QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(valueBox(1)->text(), QStringLiteral("16706"));
  QCOMPARE(QApplication::focusWidget(), valueBox(0));
}

void MainWindowTest::maskCombinesAndConverts_data() {
  QTest::addColumn<int>("source");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("mask");
  QTest::addColumn<int>("operation");
  QTest::addColumn<QStringList>("boxes");

  QTest::newRow("OR on unconverted characters")
      << 0 << "AB"
      << "0F" << 0 << QStringList{"AO", "16719", "414F", "0100000101001111"};
  QTest::newRow("longer mask pads the value")
      << 2 << "41"
      << "100" << 0 << QStringList{"\u0001A", "321", "141", "000101000001"};
  QTest::newRow("AND keeps leading zeros") << 2 << "41"
                                           << "00" << 1 << QStringList{kNul, "0", "00", "00000000"};
  QTest::newRow("lower-case mask gives upper-case digits")
      << 2 << "4142"
      << "0f" << 0 << QStringList{"AO", "16719", "414F", "0100000101001111"};
  QTest::newRow("XOR with itself") << 2 << "A5"
                                   << "a5" << 2 << QStringList{kNul, "0", "00", "00000000"};
  QTest::newRow("empty value OR") << 2 << ""
                                  << "F0" << 0 << QStringList{"\u00F0", "240", "F0", "11110000"};
  QTest::newRow("empty value AND") << 2 << ""
                                   << "F0" << 1 << QStringList{kNul, "0", "00", "00000000"};
}

void MainWindowTest::maskCombinesAndConverts() {
  QFETCH(int, source);
  QFETCH(QString, value);
  QFETCH(QString, mask);
  QFETCH(int, operation);
  QFETCH(QStringList, boxes);
  select(source);
  typeInto(valueBox(source), value);
  maskBox()->setText(mask);

  QTest::mouseClick(control(QStringLiteral("lblMasque%1").arg(operation)), Qt::LeftButton);

  for (int i = 0; i < 4; ++i) QCOMPARE(valueBox(i)->text(), boxes[i]);
  QCOMPARE(maskBox()->text(), mask);
  QCOMPARE(int(window_->currentSource()), source);
  QVERIFY(option(source)->isChecked());
  QCOMPARE(QApplication::focusWidget(), valueBox(source));
  QVERIFY(messages_.empty());
}

void MainWindowTest::invalidMaskIsRefusedWithMessage_data() {
  QTest::addColumn<QString>("mask");
  QTest::newRow("empty") << QString();
  QTest::newRow("space") << QStringLiteral("0 F");
  QTest::newRow("G") << QStringLiteral("G");
  QTest::newRow("minus") << QStringLiteral("-1");
  QTest::newRow("failure text") << kOutOfRange;
}

void MainWindowTest::invalidMaskIsRefusedWithMessage() {
  QFETCH(QString, mask);
  typeInto(valueBox(0), QStringLiteral("AB"));
  maskBox()->setText(mask);

  QTest::mouseClick(control(QStringLiteral("lblMasque2")), Qt::LeftButton);

  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].text, kInvalidMask);
  QCOMPARE(messages_[0].caption, QStringLiteral("Kodrel"));
  QCOMPARE(messages_[0].icon, QMessageBox::NoIcon);
  QCOMPARE(QApplication::focusWidget(), maskBox());
  QCOMPARE(maskBox()->text(), mask);
  QVERIFY(valueBox(1)->text().isEmpty());
  QVERIFY(valueBox(2)->text().isEmpty());
}

void MainWindowTest::maskFailureIsWrittenIntoMaskBox_data() {
  QTest::addColumn<int>("source");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("mask");
  QTest::addColumn<QString>("hexadecimal");  // after the command

  QTest::newRow("failure text in the hexadecimal box")
      << 1 << kTooLargeDecimal << QStringLiteral("0F") << kOutOfRange;
  QTest::newRow("space typed into the hexadecimal source")
      << 2 << QStringLiteral("41 42") << QStringLiteral("1") << QStringLiteral("41 42");
  QTest::newRow("common length of 32767")
      << 2 << QString(32767, u'1') << QStringLiteral("1") << QString(32767, u'1');
}

void MainWindowTest::maskFailureIsWrittenIntoMaskBox() {
  QFETCH(int, source);
  QFETCH(QString, value);
  QFETCH(QString, mask);
  QFETCH(QString, hexadecimal);
  select(source);
  typeInto(valueBox(source), value);
  maskBox()->setText(mask);

  window_->applyMask(0);

  QCOMPARE(maskBox()->text(), kOutOfRange);
  QVERIFY(messages_.empty());
  QCOMPARE(valueBox(2)->text(), hexadecimal);
  QCOMPARE(valueBox(source)->text(), value);
  QCOMPARE(int(window_->currentSource()), source);
  QCOMPARE(QApplication::focusWidget(), valueBox(source));
}

void MainWindowTest::notTurnsOverBinaryDigits_data() {
  QTest::addColumn<int>("source");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QStringList>("boxes");  // all four after the command

  QTest::newRow("binary source") << 3 << QStringLiteral("01000001")
                                 << QStringList{"\u00BE", "190", "BE", "10111110"};
  QTest::newRow("character source, not yet converted")
      << 0 << QStringLiteral("A") << QStringList{"\u00BE", "190", "BE", "10111110"};
  QTest::newRow("empty binary source") << 3 << QString() << QStringList{kNul, "", "0", ""};
  QTest::newRow("failed conversion leaves the failure text alone")
      << 1 << kTooLargeDecimal
      << QStringList{kOutOfRange, kTooLargeDecimal, kOutOfRange, kOutOfRange};
}

void MainWindowTest::notTurnsOverBinaryDigits() {
  QFETCH(int, source);
  QFETCH(QString, value);
  QFETCH(QStringList, boxes);
  select(source);
  typeInto(valueBox(source), value);

  QTest::mouseClick(control(QStringLiteral("lblNot")), Qt::LeftButton);

  for (int i = 0; i < 4; ++i) QCOMPARE(valueBox(i)->text(), boxes[i]);
  QCOMPARE(int(window_->currentSource()), source);
  QVERIFY(option(source)->isChecked());
  QCOMPARE(QApplication::focusWidget(), valueBox(source));
}

void MainWindowTest::notTwiceGivesTheValueBack() {
  typeInto(valueBox(0), QStringLiteral("Kodrel"));
  window_->invertBinary();
  QCOMPARE(valueBox(3)->text(), invertedBitsOf(QStringLiteral("Kodrel")));
  window_->invertBinary();
  QCOMPARE(valueBox(0)->text(), QStringLiteral("Kodrel"));
  QCOMPARE(valueBox(3)->text(), bitsOf(QStringLiteral("Kodrel")));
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
  window_->convertFromSource();
  typeInto(valueBox(0), QString(5000, u'A'));
  window_->convertFromSource();
  maskBox()->setText(QString(5000, u'G'));
  window_->applyMask(0);

  QCOMPARE(shapes,
           (std::vector<Qt::CursorShape>{Qt::ArrowCursor, Qt::WaitCursor, Qt::ArrowCursor}));
  QVERIFY(!QApplication::overrideCursor());
}

void MainWindowTest::aboutShowsInformationBox() {
  QTest::mouseClick(control(QStringLiteral("lblAbout")), Qt::LeftButton);
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_[0].icon, QMessageBox::Information);
  QCOMPARE(messages_[0].caption, QStringLiteral("A propos de ..."));
  QCOMPARE(messages_[0].text.split(QStringLiteral("\r\n")).size(), 5);
  QVERIFY(messages_[0].text.contains(QStringLiteral("V2.10\r\n")));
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

  typeInto(valueBox(0), QStringLiteral("AB"));
  QAccessible::queryAccessibleInterface(control(QStringLiteral("lblClick")))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  QTRY_COMPARE(valueBox(1)->text(), QStringLiteral("16706"));
}

void MainWindowTest::shortcutRunsWhatAClickRuns_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("focused");
  QTest::addColumn<QString>("mask");
  QTest::addColumn<QStringList>("boxes");  // all four after the command
  QTest::addColumn<QString>("message");    // caption of the message box, if any
  QTest::addColumn<QString>("focusedAfter");

  const QStringList converted{"AB", "16706", "4142", "0100000101000010"};
  struct Command {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString mask;
    QStringList boxes;
    QString message;
  };
  const std::vector<Command> commands{
      {"Alt+C", Qt::Key_C, Qt::AltModifier, "0F", converted, {}},
      {"Alt+N",
       Qt::Key_N,
       Qt::AltModifier,
       "0F",
       QStringList{"\u00BE\u00BD", "48829", "BEBD", "1011111010111101"},
       {}},
      {"Alt+O",
       Qt::Key_O,
       Qt::AltModifier,
       "0F",
       QStringList{"AO", "16719", "414F", "0100000101001111"},
       {}},
      {"Alt+A",
       Qt::Key_A,
       Qt::AltModifier,
       "0F",
       QStringList{kNul + QChar(2), "2", "0002", "0000000000000010"},
       {}},
      {"Alt+X",
       Qt::Key_X,
       Qt::AltModifier,
       "0F",
       QStringList{"AM", "16717", "414D", "0100000101001101"},
       {}},
      {"F1", Qt::Key_F1, Qt::NoModifier, "0F", QStringList{"AB", "", "", ""}, "A propos de ..."},
      {"Alt+O with an invalid mask", Qt::Key_O, Qt::AltModifier, "G1",
       QStringList{"AB", "", "", ""}, "Kodrel"},
      {"Alt+X with an invalid mask", Qt::Key_X, Qt::AltModifier, "", QStringList{"AB", "", "", ""},
       "Kodrel"},
  };
  // The source box, a read-only box, the mask box and an option button.
  for (const Command& command : commands) {
    for (const char* focused : {"txtValeur0", "txtValeur2", "txtMasque", "optChoix1"}) {
      QString focusedAfter = QStringLiteral("txtValeur0");
      if (command.message == QStringLiteral("Kodrel")) focusedAfter = QStringLiteral("txtMasque");
      if (command.key == Qt::Key_F1) focusedAfter = QString::fromLatin1(focused);
      QTest::addRow("%s in %s", command.name, focused)
          << int(command.key) << int(command.modifiers) << QString::fromLatin1(focused)
          << command.mask << command.boxes << command.message << focusedAfter;
    }
  }
}

// A shortcut runs its label-button's command from any control, the letter
// of an Alt shortcut reaching no box.
void MainWindowTest::shortcutRunsWhatAClickRuns() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, focused);
  QFETCH(QString, mask);
  QFETCH(QStringList, boxes);
  QFETCH(QString, message);
  QFETCH(QString, focusedAfter);
  select(0);
  typeInto(valueBox(0), QStringLiteral("AB"));
  maskBox()->setText(mask);
  QWidget* target = control(focused);
  target->setFocus();
  QCOMPARE(QApplication::focusWidget(), target);

  QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

  for (int i = 0; i < 4; ++i) QCOMPARE(valueBox(i)->text(), boxes[i]);
  QCOMPARE(maskBox()->text(), mask);
  QCOMPARE(int(window_->currentSource()), 0);
  if (message.isEmpty()) {
    QVERIFY(messages_.empty());
  } else {
    QCOMPARE(messages_.size(), std::size_t{1});
    QCOMPARE(messages_[0].caption, message);
  }
  if (message == QStringLiteral("Kodrel")) QCOMPARE(messages_[0].text, kInvalidMask);
  QCOMPARE(QApplication::focusWidget(), control(focusedAfter));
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
