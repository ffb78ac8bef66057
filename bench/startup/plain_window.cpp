// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt itself costs for Kodrel's window: a plain window of Kodrel's size holding the same
// controls at the same places, from the form's table of controls, as Qt's stock widgets (line
// edits, option buttons, labels, a group box, a drop-down list) with their captions or entries,
// and nothing else: no colours, icon, keys, tool tips, translations or rules. bench/startup-cost
// measures Kodrel's start-up beside this program's.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include "form/controls.h"
#include "form/form.h"

namespace {

constexpr int kTwipsPerPixel = kodrel::kWindowTwipsPerPixel;

QString textOf(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* plainWidget(const kodrel::Control& control, QWidget* parent) {
  switch (control.kind) {
    case kodrel::ControlKind::valueBox:
    case kodrel::ControlKind::maskBox:
      return new QLineEdit(parent);
    case kodrel::ControlKind::option: {
      auto* option = new QRadioButton(textOf(control.caption), parent);
      option->setChecked(control.index == kodrel::kStartSource);
      return option;
    }
    case kodrel::ControlKind::labelButton: {
      auto* label = new QLabel(textOf(control.caption), parent);
      label->setFrameShape(QFrame::Box);
      label->setAlignment(Qt::AlignCenter);
      return label;
    }
    case kodrel::ControlKind::frame:
      return new QGroupBox(textOf(control.caption), parent);
    case kodrel::ControlKind::list: {
      auto* list = new QComboBox(parent);
      for (const std::u16string_view entry : control.entries) list->addItem(textOf(entry));
      return list;
    }
  }
  return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Kodrel"));
  window.setFixedSize(kodrel::kClientWidthTwips / kTwipsPerPixel,
                      kodrel::kClientHeightTwips / kTwipsPerPixel);
  // The table lists a frame before the controls inside it.
  for (const kodrel::Control& control : kodrel::kControls) {
    QWidget* parent = &window;
    if (!control.parent.empty())
      parent = window.findChild<QWidget*>(QString::fromLatin1(
          control.parent.data(), static_cast<qsizetype>(control.parent.size())));
    QWidget* widget = plainWidget(control, parent);
    widget->setObjectName(
        QString::fromLatin1(control.name.data(), static_cast<qsizetype>(control.name.size())));
    const kodrel::ControlPlace& place = control.place;
    widget->setGeometry(place.left / kTwipsPerPixel, place.top / kTwipsPerPixel,
                        place.width / kTwipsPerPixel, place.height / kTwipsPerPixel);
  }
  window.show();
  return QApplication::exec();
}
