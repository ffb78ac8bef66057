// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_text.h"

#include <QString>
#include <QTest>

using kodrel::VersionProperties;

Q_DECLARE_METATYPE(VersionProperties)

class AboutTextTest : public QObject {
  Q_OBJECT

 private slots:
  void indentGrowsWithTheShortfall_data();
  void indentGrowsWithTheShortfall();
  void textIndentsTrimsAndJoins_data();
  void textIndentsTrimsAndJoins();
  void shippedVersionReadsV210();
};

void AboutTextTest::indentGrowsWithTheShortfall_data() {
  QTest::addColumn<int>("shortfall");
  QTest::addColumn<int>("spaces");
  const std::initializer_list<std::pair<int, int>> table{
      {0, 0},   {1, 2},   {2, 2},   {3, 3},   {4, 3},   {5, 4},   {6, 4},   {7, 6},
      {8, 6},   {9, 8},   {10, 8},  {11, 9},  {12, 9},  {13, 10}, {14, 10}, {15, 12},
      {16, 12}, {17, 14}, {18, 14}, {19, 15}, {20, 15}, {21, 16}, {22, 16}, {23, 18},
      {24, 18}, {25, 20}, {26, 20}, {27, 21}, {28, 21}, {29, 22}, {30, 22}};
  for (const auto& [shortfall, spaces] : table) {
    QTest::addRow("d=%d", shortfall) << shortfall << spaces;
  }
}

void AboutTextTest::indentGrowsWithTheShortfall() {
  QFETCH(int, shortfall);
  QFETCH(int, spaces);
  QCOMPARE(kodrel::aboutIndent(shortfall), spaces);
}

void AboutTextTest::textIndentsTrimsAndJoins_data() {
  QTest::addColumn<VersionProperties>("version");
  QTest::addColumn<QString>("text");

  // The contact line, 25 characters with "a@b.cd", is the longest here.
  QTest::newRow("centred on the contact line")
      << VersionProperties{u"Kodrel", 2, 1, 0, u"(c) 2024 Moi", u"www.kodrel.org", u"a@b.cd"}
      << QStringLiteral(
             "               Kodrel\r\n"
             "               V2.10\r\n"
             "          (c) 2024 Moi\r\n"
             "Adresse e-mail : \"a@b.cd\"\r\n"
             "         www.kodrel.org");
  QTest::newRow("copyright and trademarks are trimmed, the title is not")
      << VersionProperties{u" Kodrel ", 1, 12, 3, u"   (c)   ", u"  TM  ", u"x@y.z"}
      << QStringLiteral(
             "             Kodrel \r\n"
             "              V1.123\r\n"
             "                (c)\r\n"
             "Adresse e-mail : \"x@y.z\"\r\n"
             "                TM");
  QTest::newRow("several longest lines get no indent; empty trademarks is all indent")
      << VersionProperties{QString(26, u'T').toStdU16String(), 2,   1,         0,
                           QString(26, u'C').toStdU16String(), u"", u"1234567"}
      << (QString(26, u'T') + QStringLiteral("\r\n") + QString(16, u' ') +
          QStringLiteral("V2.10\r\n") + QString(26, u'C') +
          QStringLiteral("\r\nAdresse e-mail : \"1234567\"\r\n") + QString(20, u' '));
}

void AboutTextTest::textIndentsTrimsAndJoins() {
  QFETCH(VersionProperties, version);
  QFETCH(QString, text);
  QCOMPARE(QString::fromStdU16String(kodrel::aboutText(version)), text);
}

void AboutTextTest::shippedVersionReadsV210() {
  const VersionProperties version = kodrel::buildVersion();
  QCOMPARE(QString::fromStdU16String(version.title), QStringLiteral("Kodrel"));
  const QStringList lines = QString::fromStdU16String(kodrel::aboutText(version)).split("\r\n");
  QCOMPARE(lines.size(), 5);
  QCOMPARE(lines[1].trimmed(), QStringLiteral("V2.10"));
  QVERIFY(lines[3].trimmed().startsWith(QStringLiteral("Adresse e-mail : \"")));
}

int runAboutTextTests(int argc, char** argv) {
  AboutTextTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "about_text_test.moc"
