// SPDX-License-Identifier: GPL-3.0-or-later
// The window under one desktop colour scheme, judged on the pixels of its
// grab: every caption and every box's text reads on its background (WCAG 2
// contrast of at least 4.5 between the background and the text's most
// contrasting pixel) and the source box's background stands out from the
// other value boxes'.
//
// The environment names the scheme:
// - KODREL_QT6CT_SCHEME, a qt6ct colour scheme file: the program writes a
//   private qt6ct configuration selecting it and loads the qt6ct platform
//   theme; with KODREL_QT6CT_SCHEME_LATER, another scheme file, it switches
//   the configuration to that one while the window shows hexadecimal as the
//   source, waits for qt6ct to apply it, and judges the window after that;
// - otherwise QT_QPA_PLATFORMTHEME and the theme's own variables (GTK_THEME
//   for gtk3); KODREL_EXPECT_DARK=1 says the theme must give a dark window.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/flat_frame.h"
#include "app/main_window.h"
#include "app/system_colours.h"
#include "tests/support/window_test_support.h"

using kodrel::contrastRatio;

namespace {

// Where each column of a qt6ct colour list stands.
constexpr int kSchemeWindowColumn = 10;

// The qt6ct configuration folder of this run, made before the application.
std::optional<QTemporaryDir> configHome;

QString configFile() { return configHome->filePath(QStringLiteral("qt6ct/qt6ct.conf")); }

QByteArray qt6ctConfiguration(const QString& scheme) {
  return QStringLiteral("[Appearance]\ncolor_scheme_path=%1\ncustom_palette=true\nstyle=Fusion\n")
      .arg(scheme)
      .toUtf8();
}

// Writes the configuration beside the old one and renames it over it, the
// way qt6ct notices a change.
bool selectScheme(const QString& scheme) {
  const QString file = configFile();
  const QString next = file + QStringLiteral(".next");
  QFile out(next);
  if (!out.open(QIODevice::WriteOnly) || out.write(qt6ctConfiguration(scheme)) < 0) return false;
  out.close();
  return std::rename(QFile::encodeName(next).constData(), QFile::encodeName(file).constData()) == 0;
}

// The Window colour of a qt6ct scheme's active group, invalid when the file
// has none.
QColor schemeWindow(const QString& scheme) {
  const QSettings settings(scheme, QSettings::IniFormat);
  const QStringList colours =
      settings.value(QStringLiteral("ColorScheme/active_colors")).toStringList();
  if (colours.size() <= kSchemeWindowColumn) return {};
  return QColor(colours[kSchemeWindowColumn].trimmed());
}

struct Judged {
  QColor background;
  QColor text;
  double contrast = 1;
};

// The most frequent colour of `area` of `shot` and, of all its pixels, the
// one contrasting most with it.
Judged judge(const QImage& shot, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y) | 0xff000000];
  }
  Judged result;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      result.background = QColor(it.key());
    }
  }
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    const double contrast = contrastRatio(QColor(it.key()), result.background);
    if (contrast > result.contrast) {
      result.contrast = contrast;
      result.text = QColor(it.key());
    }
  }
  return result;
}

}  // namespace

class ColourSchemeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void textReadsOnItsBackground_data();
  void textReadsOnItsBackground();
  void sourceBoxStandsOut_data();
  void sourceBoxStandsOut();
  void cleanupTestCase();

 private:
  template <typename Control>
  Control* control(const QString& name) const {
    return findControl<Control>(*window_, name);
  }
  void checkThemeApplied();
  void fillTheBoxes(int source);
  // The part of `name`'s control where its text is drawn, in the grab's
  // pixels.
  QRect textArea(const QString& name) const;

  std::unique_ptr<kodrel::MainWindow> window_;
  QImage shot_;
  int source_ = 0;
};

void ColourSchemeTest::initTestCase() {
  checkThemeApplied();
  window_ = std::make_unique<kodrel::MainWindow>();
  window_->show();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));

  const QString later = qEnvironmentVariable("KODREL_QT6CT_SCHEME_LATER");
  if (later.isEmpty()) {
    fillTheBoxes(0);
  } else {
    fillTheBoxes(2);
    const QColor window = schemeWindow(later);
    QVERIFY2(window.isValid(), qPrintable(later));
    QVERIFY(QApplication::palette().color(QPalette::Window) != window);
    QVERIFY(selectScheme(later));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::palette().color(QPalette::Window), window, 10000);
  }
  QTRY_COMPARE(window_->palette().color(QPalette::Window),
               QApplication::palette().color(QPalette::Window));
  // The theme change is over when the events it posted have run.
  QCoreApplication::processEvents();
  shot_ = window_->grab().toImage();
  const QString name =
      QFileInfo(qEnvironmentVariable(
                    "KODREL_QT6CT_SCHEME_LATER",
                    qEnvironmentVariable("KODREL_QT6CT_SCHEME", qEnvironmentVariable("GTK_THEME"))))
          .baseName();
  shot_.save(QDir::current().filePath(QStringLiteral("colours-%1.png").arg(name)));
}

void ColourSchemeTest::checkThemeApplied() {
  const QColor window = QApplication::palette().color(QPalette::Window);
  const QString scheme = qEnvironmentVariable("KODREL_QT6CT_SCHEME");
  if (!scheme.isEmpty()) {
    const QColor expected = schemeWindow(scheme);
    QVERIFY2(expected.isValid(), qPrintable(scheme + QStringLiteral(" is not a qt6ct scheme")));
    QCOMPARE(window, expected);
    return;
  }
  QVERIFY2(qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME"), "no platform theme to judge");
  if (qEnvironmentVariable("KODREL_EXPECT_DARK") == QStringLiteral("1")) {
    QVERIFY2(kodrel::relativeLuminance(window) < 0.1,
             qPrintable(window.name() + QStringLiteral(" is not a dark window colour")));
  }
}

// The value "AB" converted from the `source` box, and a mask.
void ColourSchemeTest::fillTheBoxes(int source) {
  control<QRadioButton>(QStringLiteral("optChoix%1").arg(source))->setChecked(true);
  QCOMPARE(int(window_->currentSource()), source);
  const QStringList value{QStringLiteral("AB"), QStringLiteral("16706"), QStringLiteral("4142"),
                          QStringLiteral("0100000101000010")};
  control<QLineEdit>(QStringLiteral("txtValeur%1").arg(source))->setText(value[source]);
  window_->runCommand(kodrel::Command::convert);
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(control<QLineEdit>(QStringLiteral("txtValeur%1").arg(i))->text(), value[i]);
  }
  control<QLineEdit>(QStringLiteral("txtMasque"))->setText(QStringLiteral("FF00"));
  source_ = source;
}

QRect ColourSchemeTest::textArea(const QString& name) const {
  const QWidget* widget = control<QWidget>(name);
  QRect area;
  if (const auto* option = qobject_cast<const QRadioButton*>(widget)) {
    QStyleOptionButton styleOption;
    styleOption.initFrom(option);
    styleOption.text = option->text();
    area = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, option);
  } else if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
    area = lineEditTextRect(*box);
  } else if (const auto* frame = qobject_cast<const kodrel::FlatFrame*>(widget)) {
    area = frame->captionRect();
  } else {
    area = static_cast<const QLabel*>(widget)->contentsRect();
  }
  area = area.intersected(widget->rect());
  return QRect(widget->mapTo(window_.get(), area.topLeft()), area.size());
}

void ColourSchemeTest::textReadsOnItsBackground_data() {
  QTest::addColumn<QString>("name");
  for (const char* name :
       {"optChoix0", "optChoix1", "optChoix2", "optChoix3", "lblMasque0", "lblMasque1",
        "lblMasque2", "lblNot", "lblClick", "lblAbout", "frmMasque", "txtValeur0", "txtValeur1",
        "txtValeur2", "txtValeur3", "txtMasque"}) {
    QTest::newRow(name) << QString::fromLatin1(name);
  }
}

void ColourSchemeTest::textReadsOnItsBackground() {
  QFETCH(QString, name);
  const QRect area = textArea(name);
  QVERIFY2(!area.isEmpty(), "no text area");
  const Judged judged = judge(shot_, area);
  qInfo("%s: text %s on %s, %.2f:1", qPrintable(name), qPrintable(judged.text.name()),
        qPrintable(judged.background.name()), judged.contrast);
  QVERIFY2(judged.contrast >= kodrel::kReadableContrast,
           qPrintable(QStringLiteral("text %1 on %2: contrast %3")
                          .arg(judged.text.name(), judged.background.name())
                          .arg(judged.contrast)));
}

void ColourSchemeTest::sourceBoxStandsOut_data() {
  QTest::addColumn<int>("other");
  for (int other = 0; other < 4; ++other) {
    if (other != source_) QTest::addRow("txtValeur%d", other) << other;
  }
}

void ColourSchemeTest::sourceBoxStandsOut() {
  QFETCH(int, other);
  const QColor source =
      judge(shot_, textArea(QStringLiteral("txtValeur%1").arg(source_))).background;
  const QColor background =
      judge(shot_, textArea(QStringLiteral("txtValeur%1").arg(other))).background;
  const double contrast = contrastRatio(source, background);
  qInfo("source box %s, txtValeur%d %s, %.2f:1", qPrintable(source.name()), other,
        qPrintable(background.name()), contrast);
  QVERIFY2(contrast >= kodrel::kDistinctContrast,
           qPrintable(QStringLiteral("source box %1, other box %2: contrast %3")
                          .arg(source.name(), background.name())
                          .arg(contrast)));
}

void ColourSchemeTest::cleanupTestCase() { window_.reset(); }

int main(int argc, char** argv) {
  const QString scheme = qEnvironmentVariable("KODREL_QT6CT_SCHEME");
  if (!scheme.isEmpty()) {
    configHome.emplace();
    if (!configHome->isValid() || !QDir(configHome->path()).mkpath(QStringLiteral("qt6ct")) ||
        !selectScheme(scheme)) {
      std::fprintf(stderr, "FAIL: cannot write a qt6ct configuration\n");
      return 1;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome->path()));
    qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
  }
  QApplication application(argc, argv);
  ColourSchemeTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "colour_scheme_test.moc"
