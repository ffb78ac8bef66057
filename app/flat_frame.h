// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A captioned frame drawn flat: a one-pixel border in the caption colour,
// the caption on the top line. It is a QGroupBox, so assistive technology
// still sees a named group.

#include <QGroupBox>

namespace kodrel {

class FlatFrame : public QGroupBox {
  Q_OBJECT

 public:
  FlatFrame(const QString& caption, QWidget* parent);

  // Where the caption is drawn, in the frame's coordinates.
  QRect captionRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kodrel
