// SPDX-License-Identifier: GPL-3.0-or-later
// Kodrel's window on Qt's Wayland platform, against the compositor WAYLAND_DISPLAY names
// (wayland_session_test.sh starts a headless weston for it). The compositor must configure and
// expose the window; the focus starts in the character box; keys handed to the window through
// Qt's window system interface, the way the Wayland platform delivers the compositor's keyboard
// events, convert the typed text into the other boxes; Escape closes the window. A headless
// weston has no seat, so nothing here can give the window the compositor's keyboard focus.

#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "form/controls.h"

class WaylandWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void windowIsExposedWithFocusInCharacterBox();
  void typedTextConverts_data();
  void typedTextConverts();
  void escapeClosesTheWindow();

 private:
  QLineEdit* valueBox(int index) const {
    return window_->findChild<QLineEdit*>(QStringLiteral("txtValeur%1").arg(index));
  }

  std::unique_ptr<kodrel::MainWindow> window_;
};

void WaylandWindowTest::initTestCase() {
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void WaylandWindowTest::init() {
  window_ = std::make_unique<kodrel::MainWindow>();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void WaylandWindowTest::cleanup() { window_.reset(); }

void WaylandWindowTest::windowIsExposedWithFocusInCharacterBox() {
  QVERIFY(window_->windowHandle()->isExposed());
  QCOMPARE(window_->size(), QSize(kodrel::kClientWidthTwips / kodrel::kWindowTwipsPerPixel,
                                  kodrel::kClientHeightTwips / kodrel::kWindowTwipsPerPixel));
  QCOMPARE(window_->focusWidget(), valueBox(0));
}

void WaylandWindowTest::typedTextConverts_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("decimal");
  QTest::addColumn<QString>("hexadecimal");
  QTest::addColumn<QString>("binary");
  QTest::newRow("AB") << "AB"
                      << "16706"
                      << "4142"
                      << "0100000101000010";
  QTest::newRow("accented letter") << QStringLiteral("é") << "233"
                                   << "E9"
                                   << "11101001";
}

void WaylandWindowTest::typedTextConverts() {
  QFETCH(QString, typed);
  QFETCH(QString, decimal);
  QFETCH(QString, hexadecimal);
  QFETCH(QString, binary);
  QWindow* handle = window_->windowHandle();
  // Qt's key codes for Latin-1 letters are their upper-case code points.
  for (const QChar character : typed) {
    QTest::sendKeyEvent(QTest::Click, handle, static_cast<Qt::Key>(character.toUpper().unicode()),
                        QString(character), Qt::NoModifier);
  }
  QTest::keyClick(handle, Qt::Key_Return);
  QCOMPARE(valueBox(0)->text(), typed);
  QCOMPARE(valueBox(1)->text(), decimal);
  QCOMPARE(valueBox(2)->text(), hexadecimal);
  QCOMPARE(valueBox(3)->text(), binary);
}

void WaylandWindowTest::escapeClosesTheWindow() {
  QTest::keyClick(window_->windowHandle(), Qt::Key_Escape);
  QTRY_VERIFY(!window_->isVisible());
}

QTEST_MAIN(WaylandWindowTest)
#include "wayland_window_test.moc"
