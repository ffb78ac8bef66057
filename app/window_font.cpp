// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_font.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "app/flat_frame.h"
#include "app/label_button.h"
#include "form/controls.h"

namespace kodrel {

namespace {

bool fitsIn(const QFontMetrics& metrics, const QString& caption, const QRect& area) {
  return metrics.horizontalAdvance(caption) <= area.width() && metrics.height() <= area.height();
}

// The search through the window's children is recursive, so controls nested inside a frame are
// measured too; a window with none of these controls counts as fitting.
bool captionsFit(const QWidget& window) {
  for (const auto* option : window.findChildren<const QRadioButton*>()) {
    QStyleOptionButton styleOption;
    styleOption.initFrom(option);
    styleOption.text = option->text();
    // The style's contents rectangle leaves out the round indicator, so the caption is measured
    // against the room really left for it.
    const QRect contents =
        option->style()->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, option);
    if (!fitsIn(option->fontMetrics(), option->text(), contents)) return false;
  }
  for (const auto* button : window.findChildren<const LabelButton*>()) {
    if (!fitsIn(button->fontMetrics(), button->text(), button->contentsRect())) return false;
  }
  for (const auto* frame : window.findChildren<const FlatFrame*>()) {
    if (!frame->rect().contains(frame->captionRect())) return false;
  }
  return true;
}

}  // namespace

void setLayoutFont(QWidget& window) {
  QFont font = QApplication::font();
  font.setPixelSize(kLayoutFontPixels);
  window.setFont(font);
}

void fitFontToCaptions(QWidget& window) {
  QFont font = window.font();
  // Starts one pixel below the size setLayoutFont gives, so that call must come first. Each pass
  // measures the captions at the font last set, which the children inherit from the window; the
  // smallest size is kept without measuring again.
  for (int pixels = kLayoutFontPixels - 1; pixels >= kSmallestFontPixels && !captionsFit(window);
       --pixels) {
    font.setPixelSize(pixels);
    window.setFont(font);
  }
}

}  // namespace kodrel
