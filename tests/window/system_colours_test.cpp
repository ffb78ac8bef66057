// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/system_colours.h"

#include <QTest>

using kodrel::contrastRatio;
using kodrel::kDerivedContrast;
using kodrel::kDistinctContrast;
using kodrel::kReadableContrast;
using kodrel::windowColours;

namespace {

// The roles windowColours reads, as a colour scheme gives them.
struct Scheme {
  const char* window;
  const char* windowText;
  const char* base;
  const char* text;
  const char* light;
  const char* button;
  const char* buttonText;
};

// A palette with `scheme` in every group, or in `group` only over a plain
// light palette.
QPalette paletteOf(const Scheme& scheme, QPalette::ColorGroup group = QPalette::All) {
  QPalette palette(Qt::black, QColor(0xefefef), Qt::white, Qt::darkGray, Qt::gray, Qt::black,
                   Qt::white, Qt::white, QColor(0xefefef));
  const std::initializer_list<std::pair<QPalette::ColorRole, const char*>> roles{
      {QPalette::Window, scheme.window},
      {QPalette::WindowText, scheme.windowText},
      {QPalette::Base, scheme.base},
      {QPalette::Text, scheme.text},
      {QPalette::Light, scheme.light},
      {QPalette::Button, scheme.button},
      {QPalette::ButtonText, scheme.buttonText}};
  for (const auto& [role, colour] : roles) palette.setColor(group, role, QColor(colour));
  return palette;
}

enum class Face { light, button, lightWithBlackOrWhite };

QString describe(const char* what, const QColor& first, const QColor& second) {
  return QStringLiteral("%1: %2 and %3, contrast %4")
      .arg(QString::fromLatin1(what), first.name(), second.name())
      .arg(contrastRatio(first, second));
}

}  // namespace

Q_DECLARE_METATYPE(Face)

class SystemColoursTest : public QObject {
  Q_OBJECT

 private slots:
  void contrastRatioFollowsWcag_data();
  void contrastRatioFollowsWcag();
  void windowColoursReadAndMarkTheSource_data();
  void windowColoursReadAndMarkTheSource();
};

void SystemColoursTest::contrastRatioFollowsWcag_data() {
  QTest::addColumn<QColor>("first");
  QTest::addColumn<QColor>("second");
  QTest::addColumn<double>("ratio");
  QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
  QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
  QTest::newRow("equal colours") << QColor(0x336699) << QColor(0x336699) << 1.0;
  // The grey just readable on white, and the one just not.
  QTest::newRow("#767676 on white") << QColor(0x767676) << QColor(Qt::white) << 4.54;
  QTest::newRow("#777777 on white") << QColor(0x777777) << QColor(Qt::white) << 4.48;
  // Green weighs most, blue least.
  QTest::newRow("pure green on black") << QColor(Qt::green) << QColor(Qt::black) << 15.3;
  QTest::newRow("pure blue on black") << QColor(Qt::blue) << QColor(Qt::black) << 2.44;
  QTest::newRow("alpha is ignored") << QColor(0, 0, 0, 0) << QColor(Qt::white) << 21.0;
}

void SystemColoursTest::contrastRatioFollowsWcag() {
  QFETCH(QColor, first);
  QFETCH(QColor, second);
  QFETCH(double, ratio);
  QVERIFY2(qAbs(contrastRatio(first, second) - ratio) < 0.01,
           qPrintable(describe("ratio", first, second)));
}

void SystemColoursTest::windowColoursReadAndMarkTheSource_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<QPalette::ColorGroup>("group");
  QTest::addColumn<Face>("face");
  QTest::addColumn<bool>("captionKept");
  QTest::addColumn<bool>("textKept");
  QTest::addColumn<bool>("otherBoxKept");

  const auto row = [](const char* name, const Scheme& scheme, Face face, bool captionKept,
                      bool textKept, bool otherBoxKept) {
    QTest::newRow(name) << paletteOf(scheme) << QPalette::Active << face << captionKept << textKept
                        << otherBoxKept;
  };
  //                window     windowText base       text       light      button     buttonText
  row("light, every role reads",
      {"#efefef", "#000000", "#ffffff", "#000000", "#ffffff", "#efefef", "#000000"}, Face::light,
      true, true, true);
  row("dark, 3-D light too bright for white captions",
      {"#222020", "#ffffff", "#3d3d3d", "#ffffff", "#979797", "#424245", "#ffffff"}, Face::button,
      true, true, true);
  row("dark, grey captions on mid grey, base equals window",
      {"#010b2c", "#b0b0b0", "#010b2c", "#b0b0b0", "#979797", "#010b2c", "#b0b0b0"}, Face::button,
      true, true, false);
  row("cream, base equals window",
      {"#ffffdc", "#000000", "#ffffdc", "#000000", "#979797", "#ffffdc", "#000000"}, Face::light,
      true, true, false);
  row("mid grey, base equals window",
      {"#7f7f7f", "#000000", "#7f7f7f", "#000000", "#ffffff", "#7f7f7f", "#000000"}, Face::light,
      true, true, false);
  row("pale blue, base equals window",
      {"#eff3f7", "#000000", "#eff3f7", "#000000", "#ffffff", "#eff3f7", "#000000"}, Face::light,
      true, true, false);
  row("dark grey, base slightly darker than window",
      {"#353535", "#eeeeec", "#2d2d2d", "#ffffff", "#4a4a4a", "#353535", "#eeeeec"}, Face::light,
      true, true, true);
  row("white, window nearly white",
      {"#fefefe", "#000000", "#ffffff", "#000000", "#ffffff", "#efefef", "#000000"}, Face::light,
      true, true, false);
  row("near black, no room to darken the window",
      {"#050505", "#ffffff", "#0a0a0a", "#ffffff", "#303030", "#202020", "#ffffff"}, Face::light,
      true, true, false);
  row("grey on grey everywhere",
      {"#808080", "#8a8a8a", "#808080", "#7a7a7a", "#909090", "#858585", "#8c8c8c"},
      Face::lightWithBlackOrWhite, false, false, false);
  QTest::newRow("inactive group alone unreadable")
      << paletteOf({"#ffffff", "#dddddd", "#ffffff", "#e0e0e0", "#dddddd", "#eeeeee", "#e0e0e0"},
                   QPalette::Inactive)
      << QPalette::Inactive << Face::lightWithBlackOrWhite << false << false << false;
}

// Every text reads on its background and the source box stands out from the
// others, whatever the scheme; the scheme's own roles are kept where they
// already do, and a derived colour stands just kDerivedContrast apart.
void SystemColoursTest::windowColoursReadAndMarkTheSource() {
  QFETCH(QPalette, palette);
  QFETCH(QPalette::ColorGroup, group);
  QFETCH(Face, face);
  QFETCH(bool, captionKept);
  QFETCH(bool, textKept);
  QFETCH(bool, otherBoxKept);
  const kodrel::WindowColours colours = windowColours(palette, group);
  const QColor window = palette.color(group, QPalette::Window);
  const QColor base = palette.color(group, QPalette::Base);

  QVERIFY2(contrastRatio(colours.caption, window) >= kReadableContrast,
           qPrintable(describe("caption", colours.caption, window)));
  for (const auto& [what, pair] :
       {std::pair{"label-button", colours.labelButton}, std::pair{"source box", colours.sourceBox},
        std::pair{"other box", colours.otherBox}}) {
    QVERIFY2(contrastRatio(pair.text, pair.background) >= kReadableContrast,
             qPrintable(describe(what, pair.text, pair.background)));
  }
  QVERIFY2(
      contrastRatio(colours.sourceBox.background, colours.otherBox.background) >= kDistinctContrast,
      qPrintable(
          describe("source cue", colours.sourceBox.background, colours.otherBox.background)));

  QCOMPARE(colours.sourceBox.background, base);
  QCOMPARE(colours.caption == palette.color(group, QPalette::WindowText), captionKept);
  QCOMPARE(colours.sourceBox.text == palette.color(group, QPalette::Text), textKept);
  QCOMPARE(colours.otherBox.background == window, otherBoxKept);
  if (!otherBoxKept) {
    const double apart = contrastRatio(colours.sourceBox.background, colours.otherBox.background);
    QVERIFY2(apart >= kDerivedContrast && apart < kDerivedContrast + 0.02,
             qPrintable(describe("derived colour", colours.sourceBox.background,
                                 colours.otherBox.background)));
  }
  switch (face) {
    case Face::light:
      QCOMPARE(colours.labelButton.background, palette.color(group, QPalette::Light));
      QCOMPARE(colours.labelButton.text, palette.color(group, QPalette::WindowText));
      break;
    case Face::button:
      QCOMPARE(colours.labelButton.background, palette.color(group, QPalette::Button));
      QCOMPARE(colours.labelButton.text, palette.color(group, QPalette::ButtonText));
      break;
    case Face::lightWithBlackOrWhite:
      QCOMPARE(colours.labelButton.background, palette.color(group, QPalette::Light));
      QVERIFY(colours.labelButton.text == QColor(Qt::black) ||
              colours.labelButton.text == QColor(Qt::white));
      break;
  }
}

int runSystemColoursTests(int argc, char** argv) {
  SystemColoursTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "system_colours_test.moc"
