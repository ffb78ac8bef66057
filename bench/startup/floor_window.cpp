// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt window with text costs to start: one window of Kodrel's size
// holding one QLabel and one QLineEdit, and nothing else. bench/startup-cost
// measures Kodrel's start-up beside this program's.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(302, 198);
  auto* label = new QLabel(QStringLiteral("Caractère"), &window);
  label->setGeometry(8, 16, 73, 13);
  auto* box = new QLineEdit(&window);
  box->setGeometry(96, 8, 201, 19);
  window.show();
  return QApplication::exec();
}
