// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the window's Qt Test suites in one QApplication.

#include <QApplication>

int runMainWindowTests(int argc, char** argv);
int runQtFrenchTests(int argc, char** argv);
int runSystemColoursTests(int argc, char** argv);

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  int failures = runMainWindowTests(argc, argv);
  failures += runSystemColoursTests(argc, argv);
  failures += runQtFrenchTests(argc, argv);
  return failures == 0 ? 0 : 1;
}
