// SPDX-License-Identifier: GPL-3.0-or-later
// Kodrel's start-up: the application in French (Qt's own texts from Qt's
// French translation where it is installed, from app/qt_french.h where it is
// not), then the one window until it closes.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "app/main_window.h"
#include "app/qt_french.h"

int main(int argc, char* argv[]) {
#ifdef Q_OS_WIN
  // Held until the program ends: the installer and the uninstaller change nothing while it is.
  CreateMutexW(nullptr, FALSE, L"" KODREL_RUNNING_MUTEX);
#endif
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kodrel"));
  QApplication::setDesktopFileName(QStringLiteral("org.kodrel.Kodrel"));

  QTranslator qtTranslations;
  kodrel::QtFrenchTexts ownTexts;
  if (qtTranslations.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTranslations);
  } else {
    QApplication::installTranslator(&ownTexts);
  }

  kodrel::MainWindow window;
  window.show();
  return QApplication::exec();
}
