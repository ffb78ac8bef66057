// SPDX-License-Identifier: GPL-3.0-or-later
// The window at one device pixel ratio, the one QT_SCALE_FACTOR sets for this process (CTest
// runs the executable at 1, 1.5 and 2): it opens at its logical size, which is also its least
// and its only height, its screenshot has the device pixels of that size, every caption and
// every line of text fits its control, and the window icon has an image drawn for the device
// size of its 16 and 32 pixel uses.

#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>
#include <string>

#include "app/flat_frame.h"
#include "app/main_window.h"
#include "form/controls.h"
#include "form/form.h"
#include "tests/support/window_test_support.h"

namespace {

constexpr QSize kLogicalSize(302, 198);

// The device size of `logical` at `ratio`, as Qt rounds it for a backing store.
QSize deviceSize(QSize logical, qreal ratio) {
  return QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

QString describe(const QWidget& control, qreal needed, qreal available) {
  return QStringLiteral("%1 needs %2 px, has %3 px")
      .arg(control.objectName())
      .arg(needed)
      .arg(available);
}

}  // namespace

class HighDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void scaleIsTheRequestedOne();
  void windowKeepsItsLogicalSize();
  void screenshotHasTheDevicePixels();
  void optionCaptionFits_data();
  void optionCaptionFits();
  void labelButtonCaptionFits_data();
  void labelButtonCaptionFits();
  void frameTitleFits();
  void textBoxShowsAWholeLine_data();
  void textBoxShowsAWholeLine();
  void iconHasAnImageAtTheDeviceSize_data();
  void iconHasAnImageAtTheDeviceSize();
  void cleanupTestCase();

 private:
  template <typename Control>
  Control* control(const QString& name) const {
    return findControl<Control>(*window_, name);
  }

  std::unique_ptr<kodrel::MainWindow> window_;
  qreal ratio_ = 1;
};

void HighDpiTest::initTestCase() {
  window_ = std::make_unique<kodrel::MainWindow>();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  ratio_ = window_->devicePixelRatioF();
}

void HighDpiTest::scaleIsTheRequestedOne() {
  bool isNumber = false;
  const qreal requested =
      qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(&isNumber);
  QVERIFY2(isNumber, "QT_SCALE_FACTOR is not a number");
  QCOMPARE(ratio_, requested);
}

void HighDpiTest::windowKeepsItsLogicalSize() {
  QCOMPARE(window_->size(), kLogicalSize);
  QCOMPARE(window_->minimumSize(), kLogicalSize);
  QCOMPARE(window_->maximumSize(), QSize(QWIDGETSIZE_MAX, kLogicalSize.height()));
}

void HighDpiTest::screenshotHasTheDevicePixels() {
  const QPixmap shot = window_->grab();
  QCOMPARE(shot.devicePixelRatio(), ratio_);
  QCOMPARE(shot.size(), deviceSize(kLogicalSize, ratio_));
  const QString file = QDir::current().filePath(QStringLiteral("window-x%1.png").arg(ratio_));
  QVERIFY2(shot.save(file), qPrintable(file));
}

namespace {

// A row of the test's data for each control of `kind` in the form's table: its name and caption.
void addRows(kodrel::ControlKind kind) {
  for (const kodrel::Control& row : kodrel::kControls) {
    if (row.kind != kind) continue;
    const std::string name(row.name);
    QTest::newRow(name.c_str()) << QString::fromStdString(name)
                                << QString::fromStdU16String(std::u16string(row.caption));
  }
}

}  // namespace

void HighDpiTest::optionCaptionFits_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  addRows(kodrel::ControlKind::option);
}

// The indicator, the gap after it and the caption must fit the button's width, and a line of the
// font its height.
void HighDpiTest::optionCaptionFits() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  const auto* option = control<QRadioButton>(name);
  QCOMPARE(option->text(), caption);

  QStyleOptionButton styleOption;
  styleOption.initFrom(option);
  const QStyle* style = option->style();
  const QFontMetricsF metrics(option->font(), option);
  const qreal needed =
      style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &styleOption, option) +
      style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &styleOption, option) +
      metrics.horizontalAdvance(caption);
  QVERIFY2(needed <= option->width(), qPrintable(describe(*option, needed, option->width())));
  QVERIFY2(metrics.height() <= option->height(),
           qPrintable(describe(*option, metrics.height(), option->height())));
}

void HighDpiTest::labelButtonCaptionFits_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  addRows(kodrel::ControlKind::labelButton);
}

// The caption must fit inside the border.
void HighDpiTest::labelButtonCaptionFits() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  const auto* button = control<QLabel>(name);
  QCOMPARE(button->text(), caption);

  const QFontMetricsF metrics(button->font(), button);
  const QRect inside = button->contentsRect();
  QVERIFY2(inside.width() < button->width(), "the label-button has no border");
  QVERIFY2(metrics.horizontalAdvance(caption) <= inside.width(),
           qPrintable(describe(*button, metrics.horizontalAdvance(caption), inside.width())));
  QVERIFY2(metrics.height() <= inside.height(),
           qPrintable(describe(*button, metrics.height(), inside.height())));
}

// The frame draws its caption itself, centred in captionRect(): that place must lie within the
// frame and hold the whole caption in the frame's font.
void HighDpiTest::frameTitleFits() {
  const auto* frame = control<kodrel::FlatFrame>(QStringLiteral("frmMasque"));
  QCOMPARE(frame->title(), QStringLiteral("Masque binaire"));

  const QRect place = frame->captionRect();
  QVERIFY2(frame->rect().contains(place), "the caption lies outside the frame");

  const QFontMetricsF metrics(frame->font(), frame);
  const qreal needed = metrics.horizontalAdvance(frame->title());
  QVERIFY2(needed <= place.width(), qPrintable(describe(*frame, needed, place.width())));
  QVERIFY2(metrics.height() <= place.height(),
           qPrintable(describe(*frame, metrics.height(), place.height())));
}

void HighDpiTest::textBoxShowsAWholeLine_data() {
  QTest::addColumn<QString>("name");
  for (const kodrel::Control& row : kodrel::kControls) {
    if (kodrel::boxOf(row) < 0) continue;
    const std::string name(row.name);
    QTest::newRow(name.c_str()) << QString::fromStdString(name);
  }
}

// QLineEdit clips its text to the contents rectangle of its frame less the text margins: a line
// of the font must fit that height, or the tops and tails of the characters are cut.
void HighDpiTest::textBoxShowsAWholeLine() {
  QFETCH(QString, name);
  const auto* box = control<QLineEdit>(name);

  const QRect text = lineEditTextRect(*box);
  const QFontMetricsF metrics(box->font(), box);
  QVERIFY2(metrics.height() <= text.height(),
           qPrintable(describe(*box, metrics.height(), text.height())));
}

void HighDpiTest::iconHasAnImageAtTheDeviceSize_data() {
  QTest::addColumn<int>("logical");
  QTest::newRow("16") << 16;
  QTest::newRow("32") << 32;
}

// An icon image scaled to another size is blurred; the icon must hold one drawn for the device
// size, and QIcon must hand it out for the logical size at this ratio.
void HighDpiTest::iconHasAnImageAtTheDeviceSize() {
  QFETCH(int, logical);
  const QIcon icon = window_->windowIcon();
  QVERIFY(!icon.isNull());
  const QSize device = deviceSize(QSize(logical, logical), ratio_);
  QVERIFY2(icon.availableSizes().contains(device),
           qPrintable(QStringLiteral("no %1x%1 image in the window icon").arg(device.width())));
  const QPixmap pixmap = icon.pixmap(QSize(logical, logical), ratio_);
  QCOMPARE(pixmap.size(), device);
}

void HighDpiTest::cleanupTestCase() { window_.reset(); }

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
