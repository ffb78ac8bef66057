// SPDX-License-Identifier: GPL-3.0-or-later
// Kodrel's French for Qt's own texts: a text box's context menu, as Qt builds it, reads in
// French once the translator is installed, and other texts are left to Qt.

#include "app/qt_french.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>

class QtFrenchTest : public QObject {
  Q_OBJECT

 private slots:
  void contextMenuReadsInFrench();
  void otherTextsAreLeftToQt();
};

void QtFrenchTest::contextMenuReadsInFrench() {
  kodrel::QtFrenchTexts french;
  QApplication::installTranslator(&french);
  QLineEdit box(QStringLiteral("texte"));
  const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  QApplication::removeTranslator(&french);

  QStringList captions;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    captions << action->text().section(u'\t', 0, 0).remove(u'&');
  }
  QCOMPARE(captions, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Rétablir"),
                                  QStringLiteral("Couper"), QStringLiteral("Copier"),
                                  QStringLiteral("Coller"), QStringLiteral("Supprimer"),
                                  QStringLiteral("Tout sélectionner")}));
}

void QtFrenchTest::otherTextsAreLeftToQt() {
  const kodrel::QtFrenchTexts french;
  QVERIFY(french.translate("QLineEdit", "Something else").isNull());
  QVERIFY(french.translate("QFileDialog", "&Copy").isNull());
  QVERIFY(french.translate(nullptr, "&Copy").isNull());
}

int runQtFrenchTests(int argc, char** argv) {
  QtFrenchTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "qt_french_test.moc"
