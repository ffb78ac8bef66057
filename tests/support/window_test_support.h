// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tests share: finding a control of the window by its object
// name, and where a value box draws its text.

#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

// The child of `window` named `name`, of type Control; ends the test program
// when there is none, as every later step would fail on it.
template <typename Control>
Control* findControl(const QWidget& window, const QString& name) {
  auto* found = window.findChild<Control*>(name);
  if (found == nullptr) qFatal("no control named %s", qPrintable(name));
  return found;
}

// The rectangle of `box`, in its own coordinates, that QLineEdit clips its
// text to: the contents of its frame less the text margins.
inline QRect lineEditTextRect(const QLineEdit& box) {
  QStyleOptionFrame styleOption;
  styleOption.initFrom(&box);
  styleOption.rect = box.contentsRect();
  styleOption.lineWidth =
      box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &styleOption, &box)
                     : 0;
  styleOption.midLineWidth = 0;
  styleOption.state |= QStyle::State_Sunken;
  return box.style()
      ->subElementRect(QStyle::SE_LineEditContents, &styleOption, &box)
      .marginsRemoved(box.textMargins());
}
