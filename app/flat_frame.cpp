// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/flat_frame.h"

#include <QPainter>
#include <cmath>

namespace kodrel {

namespace {

// The caption starts this far from the frame's left edge and keeps this
// much clear space on each side of its text.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 2;

}  // namespace

FlatFrame::FlatFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

QRect FlatFrame::captionRect() const {
  const QFontMetrics metrics = fontMetrics();
  return QRect(kCaptionIndent, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding,
               static_cast<int>(std::ceil(QFontMetricsF(font(), this).height())));
}

void FlatFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect caption = captionRect();
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, caption.height() / 2, -1, -1));
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.drawText(caption, Qt::AlignCenter, title());
}

}  // namespace kodrel
