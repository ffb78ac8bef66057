// SPDX-License-Identifier: GPL-3.0-or-later
// The window under huge and hostile input: a million pasted characters in
// each value box and in the mask box, and texts of control characters, U+0000,
// lone surrogates, bidirectional marks and combining marks. Every command must
// return, leave the pasted source text exactly as it was, fill the targets
// with results or "Hors de la plage", and leave no wait cursor behind.

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string_view>
#include <vector>

#include "app/main_window.h"
#include "conversion/conversions.h"

using kodrel::MainWindow;
using kodrel::MessageRequest;

namespace {

// Expected in every other value box when a source cannot be converted, and in the mask box when a
// mask command fails.
const QString kOutOfRange = QStringLiteral("Hors de la plage");
// Longer than either kind of 16-bit counter can hold (32767 or 65535), and longer than the 32767
// characters a QLineEdit accepts by default, so paste() would see the text cut short if a box kept
// that limit.
constexpr int kPastedLength = 1'000'000;

// Borrows the string's own buffer without copying, so the QString must outlive the view and stay
// unmodified while it is in use.
std::u16string_view view(const QString& text) {
  // The length comes from size() and not from a terminator, so a U+0000 inside the text does not
  // end the view.
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// `unit` repeated to a million code units.
QString pasted(char16_t unit) { return QString(kPastedLength, QChar(unit)); }

// `pattern` repeated to a million code units.
QString pastedPattern(const QString& pattern) {
  // The division rounds down, so one more repeat is needed before cutting: a pattern of 3 units
  // gives 333333 repeats, or 999999 units, and the extra one makes 1000002. The pattern must not
  // be empty, since its size is the divisor.
  QString text = pattern.repeated(kPastedLength / pattern.size() + 1);
  text.truncate(kPastedLength);
  return text;
}

// Tells whether NOT has digits to turn over. The empty text is ruled out first, because its counts
// would match its size as 0 == 0.
bool isBinaryDigits(const QString& text) {
  return !text.isEmpty() && text.count(u'0') + text.count(u'1') == text.size();
}

}  // namespace

// Qt Test runs each private slot as a test, takes its rows from the slot of the same name ending
// in _data, and calls init() and cleanup() around every row. The helpers are plain private methods
// so that they are not run as tests.
class HostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void millionCharacterSourceSurvivesEveryCommand_data();
  void millionCharacterSourceSurvivesEveryCommand();
  void millionCharacterMaskSurvivesEveryCommand_data();
  void millionCharacterMaskSurvivesEveryCommand();
  void hostileTextConvertsUnchanged_data();
  void hostileTextConvertsUnchanged();
  void hostileMaskIsRefused_data();
  void hostileMaskIsRefused();

 private:
  QLineEdit* valueBox(int notation) const;
  QLineEdit* maskBox() const;
  void chooseSource(int notation);
  void paste(QLineEdit* box, const QString& text);
  void click(const char* name);
  void checkTargetsOf(int source, const QString& text);

  // Its presenter writes into the two vectors below, so cleanup() destroys the window after each
  // row while they still exist.
  std::unique_ptr<MainWindow> window_;
  // Filled together with cursorsAtMessages_, so the same index in both stands for the same
  // message.
  std::vector<MessageRequest> messages_;
  // The override cursor at each message box: a box waiting for OK must not
  // show the wait cursor.
  std::vector<const QCursor*> cursorsAtMessages_;
};

void HostileInputTest::init() {
  window_ = std::make_unique<MainWindow>();
  messages_.clear();
  cursorsAtMessages_.clear();
  // The presenter only records the request and returns at once, so no row waits for somebody to
  // press OK.
  window_->setMessagePresenter([this](const MessageRequest& request) {
    messages_.push_back(request);
    // Only whether this pointer is null may be used later: the cursor behind it can be gone once
    // the override is restored.
    cursorsAtMessages_.push_back(QApplication::overrideCursor());
  });
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void HostileInputTest::cleanup() {
  // Override cursors form a stack that belongs to the application and not to the window. Any left
  // by a failed row are popped here, or the next row would fail in click() for a fault that is not
  // its own.
  window_.reset();
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

// Boxes are found by object name, so renaming a widget in the window breaks these tests. Notation
// 0 is characters, 1 decimal, 2 hexadecimal and 3 binary.
QLineEdit* HostileInputTest::valueBox(int notation) const {
  return window_->findChild<QLineEdit*>(QStringLiteral("txtValeur%1").arg(notation));
}

QLineEdit* HostileInputTest::maskBox() const {
  return window_->findChild<QLineEdit*>(QStringLiteral("txtMasque"));
}

void HostileInputTest::chooseSource(int notation) {
  auto* option = window_->findChild<QRadioButton*>(QStringLiteral("optChoix%1").arg(notation));
  QVERIFY(option != nullptr);
  option->click();
  // Confirms that the window followed the click, since the later checks treat this box as the
  // source and the other three as targets.
  QCOMPARE(int{window_->currentSource()}, notation);
}

// Pastes through the clipboard and the box's own paste key, as a user does.
void HostileInputTest::paste(QLineEdit* box, const QString& text) {
  QVERIFY(box != nullptr);
  box->setFocus();
  // The paste replaces the selection, so what the box held before does not mix with the new text.
  box->selectAll();
  QApplication::clipboard()->setText(text);
  QTest::keySequence(box, QKeySequence::Paste);
  // Comparing sizes first makes a shortened paste fail with both lengths.
  QCOMPARE(box->text().size(), text.size());
  QVERIFY(box->text() == text);
}

// Clicks a label-button and checks that the command left no wait cursor.
void HostileInputTest::click(const char* name) {
  auto* button = window_->findChild<QWidget*>(QString::fromLatin1(name));
  QVERIFY(button != nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Each target box holds what the engine gives for the source text.
void HostileInputTest::checkTargetsOf(int source, const QString& text) {
  for (int target = 0; target < 4; ++target) {
    if (target == source) continue;
    // The expected text comes from the engine itself, called with the same source text. The check
    // is therefore that the window hands the text over unaltered and shows the result unaltered,
    // whatever that result is.
    const QString expected =
        QString::fromStdU16String(kodrel::convertValue(view(text), source, target, {}));
    QVERIFY2(valueBox(target)->text() == expected,
             qPrintable(QStringLiteral("target %1 of source %2").arg(target).arg(source)));
  }
}

// Each notation gets one row of plain characters or digits and one of mixed or invalid text. All
// of them are expected to end out of range in the targets.
void HostileInputTest::millionCharacterSourceSurvivesEveryCommand_data() {
  QTest::addColumn<int>("source");
  QTest::addColumn<QString>("text");
  QTest::newRow("characters") << 0 << pasted(u'A');
  QTest::newRow("characters, mixed scripts") << 0 << pastedPattern(QStringLiteral("Aé€中\u05D0"));
  QTest::newRow("decimal digits") << 1 << pasted(u'9');
  QTest::newRow("decimal, junk") << 1 << pastedPattern(QStringLiteral("1 2.3-x"));
  QTest::newRow("hexadecimal digits") << 2 << pasted(u'f');
  QTest::newRow("hexadecimal, junk") << 2 << pastedPattern(QStringLiteral("4G\u0301"));
  QTest::newRow("binary digits") << 3 << pasted(u'1');
  QTest::newRow("binary, junk") << 3 << pastedPattern(QStringLiteral("1 02"));
}

void HostileInputTest::millionCharacterSourceSurvivesEveryCommand() {
  QFETCH(int, source);
  QFETCH(QString, text);
  chooseSource(source);
  paste(valueBox(source), text);

  click("lblClick");
  QVERIFY(valueBox(source)->text() == text);
  for (int target = 0; target < 4; ++target) {
    if (target != source) QCOMPARE(valueBox(target)->text(), kOutOfRange);
  }

  // The mask is a valid single digit, so the failure that lands in the mask box comes from the
  // source and not from the mask.
  maskBox()->setText(QStringLiteral("F"));
  click("lblMasque0");
  QVERIFY(valueBox(source)->text() == text);
  QCOMPARE(maskBox()->text(), kOutOfRange);

  click("lblNot");
  // Only the row of binary ones gives NOT something to turn over; every other source must come
  // through unchanged.
  if (text == pasted(u'1')) {
    // NOT writes into the binary box, here the source: every digit turned over.
    QVERIFY(valueBox(source)->text() == pasted(u'0'));
  } else {
    QVERIFY(valueBox(source)->text() == text);
  }
  for (int target = 0; target < 4; ++target) {
    if (target != source) QCOMPARE(valueBox(target)->text(), kOutOfRange);
  }
  // Failures of a long source are shown in the boxes, never as a message.
  QVERIFY(messages_.empty());
}

void HostileInputTest::millionCharacterMaskSurvivesEveryCommand_data() {
  QTest::addColumn<QString>("mask");
  QTest::addColumn<bool>("valid");
  QTest::newRow("hexadecimal digits") << pasted(u'F') << true;
  QTest::newRow("lower-case digits") << pasted(u'a') << true;
  QTest::newRow("junk") << pastedPattern(QStringLiteral("F\u0000\u202E")) << false;
}

void HostileInputTest::millionCharacterMaskSurvivesEveryCommand() {
  QFETCH(QString, mask);
  QFETCH(bool, valid);
  chooseSource(0);
  // A is 0x41 and B is 0x42, hence the 4142 expected in the hexadecimal box.
  valueBox(0)->setText(QStringLiteral("AB"));
  paste(maskBox(), mask);

  click("lblClick");
  QVERIFY(maskBox()->text() == mask);
  QCOMPARE(valueBox(2)->text(), QStringLiteral("4142"));

  for (const char* operation : {"lblMasque0", "lblMasque1", "lblMasque2"}) {
    // With a valid mask the previous command overwrote the box with the failure text, so the mask
    // is put back each time. Clearing the messages lets the count below stand for one command.
    maskBox()->setText(mask);
    messages_.clear();
    click(operation);
    QCOMPARE(valueBox(0)->text(), QStringLiteral("AB"));
    QCOMPARE(valueBox(2)->text(), QStringLiteral("4142"));
    if (valid) {
      // The common length passes the 16-bit counter: the failure goes into the mask box.
      QCOMPARE(maskBox()->text(), kOutOfRange);
      QVERIFY(messages_.empty());
    } else {
      QVERIFY(maskBox()->text() == mask);
      // A failed QCOMPARE leaves the test function, so front() on the next line is not reached
      // with an empty vector.
      QCOMPARE(messages_.size(), std::size_t{1});
      QCOMPARE(cursorsAtMessages_.front(), nullptr);
    }
  }

  // NOT does not depend on the mask: 0x4142 turned over is 0xBEBD, shown as the characters U+00BE
  // and U+00BD, even with an unusable mask in the box.
  maskBox()->setText(mask);
  click("lblNot");
  QVERIFY(maskBox()->text() == mask);
  QCOMPARE(valueBox(0)->text(), QStringLiteral("\u00BE\u00BD"));
  QCOMPARE(valueBox(3)->text(), QStringLiteral("1011111010111101"));
}

void HostileInputTest::hostileTextConvertsUnchanged_data() {
  QTest::addColumn<QString>("text");
  QString controls;
  for (char16_t unit = 1; unit < 0x20; ++unit) controls += QChar(unit);
  controls += QChar(0x7F);
  QTest::newRow("control characters") << controls;
  QTest::newRow("U+0000 alone") << QString(QChar(0));
  QTest::newRow("U+0000 inside digits") << QStringLiteral(
      "12\u0000"
      "34");
  // A QString stores code units without checking that surrogates are paired, so such text can be
  // built and pasted.
  QTest::newRow("lone high surrogate") << QString(QChar(0xD800));
  QTest::newRow("lone low surrogate") << QString(QChar(0xDFFF));
  QTest::newRow("surrogates reversed") << QString(QChar(0xDC00)) + QChar(0xD800);
  QTest::newRow("surrogate pair") << QStringLiteral("\U0001F600");
  QTest::newRow("right-to-left marks") << QStringLiteral("\u200F\u202E12\u202C\u061C");
  QTest::newRow("combining marks") << QStringLiteral("e\u0301\u0301\u0301");
  QTest::newRow("combining mark alone") << QStringLiteral("\u0301");
  QTest::newRow("byte order mark and non-character") << QStringLiteral("\uFEFF1\uFFFF");
  QTest::newRow("digits with a zero-width space") << QStringLiteral("1\u200B0");
}

void HostileInputTest::hostileTextConvertsUnchanged() {
  QFETCH(QString, text);
  for (int source = 0; source < 4; ++source) {
    chooseSource(source);
    paste(valueBox(source), text);

    click("lblClick");
    QVERIFY(valueBox(source)->text() == text);
    checkTargetsOf(source, text);

    // With source 3 this is the pasted text itself; otherwise it is the converted result or the
    // failure text. It decides which outcome of NOT to expect.
    const QString binaryBefore = valueBox(3)->text();
    click("lblNot");
    if (isBinaryDigits(binaryBefore)) {
      // NOT turned the digits over and converted them into every box.
      checkTargetsOf(3, valueBox(3)->text());
      // An equal length shows that leading zeros are kept: 1100 must become 0011, not 11.
      QCOMPARE(valueBox(3)->text().size(), binaryBefore.size());
    } else {
      QVERIFY(valueBox(source)->text() == text);
      QCOMPARE(valueBox(3)->text(), binaryBefore);
    }
    QVERIFY(messages_.empty());
  }
}

// The rows are shared because each text holds at least one character that is not a hexadecimal
// digit. A row made only of hexadecimal digits would be a valid mask and break the refusal test.
void HostileInputTest::hostileMaskIsRefused_data() { hostileTextConvertsUnchanged_data(); }

void HostileInputTest::hostileMaskIsRefused() {
  QFETCH(QString, text);
  chooseSource(2);
  valueBox(2)->setText(QStringLiteral("41"));
  paste(maskBox(), text);
  click("lblMasque2");
  QVERIFY(maskBox()->text() == text);
  QCOMPARE(valueBox(2)->text(), QStringLiteral("41"));
  // Exactly one message is expected, and this check also guards the two front() calls that follow.
  QCOMPARE(messages_.size(), std::size_t{1});
  QCOMPARE(messages_.front().text, QStringLiteral("Entrez un masque binaire valide"));
  QCOMPARE(cursorsAtMessages_.front(), nullptr);
}

// The QApplication must exist before any widget or clipboard is used. qExec returns the number of
// failed tests, which becomes the exit code.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  HostileInputTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "hostile_input_test.moc"
