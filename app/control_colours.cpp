// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/control_colours.h"

#include <QApplication>
#include <QWidget>
#include <array>
#include <initializer_list>

#include "app/system_colours.h"

namespace kodrel {

namespace {

// The colour groups the window is painted for, and its colours in each.
constexpr std::array<QPalette::ColorGroup, 3> kColourGroups{QPalette::Active, QPalette::Inactive,
                                                            QPalette::Disabled};
using GroupColours = std::array<WindowColours, kColourGroups.size()>;
using Pick = QColor (*)(const WindowColours&);

// A palette that sets only the roles of `picks`, each in every colour group to the colour its
// pick takes from that group's colours; a control given it keeps its other roles from its
// parent.
QPalette groupPalette(const GroupColours& colours,
                      std::initializer_list<std::pair<QPalette::ColorRole, Pick>> picks) {
  QPalette palette;
  for (const auto& [role, pick] : picks) {
    for (std::size_t i = 0; i < kColourGroups.size(); ++i) {
      palette.setColor(kColourGroups[i], role, pick(colours[i]));
    }
  }
  return palette;
}

// Whether `widget` shows every role `given` sets as `given` sets it.
bool holds(const QWidget& widget, const QPalette& given) {
  return given.resolve(widget.palette()) == widget.palette();
}

}  // namespace

ControlColours::ControlColours(Listing listing) : listing_(std::move(listing)) { compute(); }

void ControlColours::compute() {
  coloursFrom_ = QApplication::palette();
  GroupColours colours;
  for (std::size_t i = 0; i < kColourGroups.size(); ++i) {
    colours[i] = windowColours(coloursFrom_, kColourGroups[i]);
  }
  const Pick caption = [](const WindowColours& c) { return c.caption; };
  const Pick buttonFace = [](const WindowColours& c) { return c.labelButton.background; };
  const Pick buttonText = [](const WindowColours& c) { return c.labelButton.text; };
  const Pick sourceBase = [](const WindowColours& c) { return c.sourceBox.background; };
  const Pick sourceText = [](const WindowColours& c) { return c.sourceBox.text; };
  const Pick otherBase = [](const WindowColours& c) { return c.otherBox.background; };
  const Pick otherText = [](const WindowColours& c) { return c.otherBox.text; };
  caption_ = groupPalette(colours, {{QPalette::WindowText, caption}});
  labelButton_ =
      groupPalette(colours, {{QPalette::Window, buttonFace}, {QPalette::WindowText, buttonText}});
  sourceBox_ = groupPalette(colours, {{QPalette::Base, sourceBase}, {QPalette::Text, sourceText}});
  otherBox_ = groupPalette(colours, {{QPalette::Base, otherBase}, {QPalette::Text, otherText}});
}

const QPalette& ControlColours::paletteOf(ControlPaint paint) const {
  switch (paint) {
    case ControlPaint::caption:
      return caption_;
    case ControlPaint::labelButton:
      return labelButton_;
    case ControlPaint::sourceBox:
      return sourceBox_;
    case ControlPaint::otherBox:
      break;
  }
  return otherBox_;
}

void ControlColours::apply() const {
  for (const auto& [control, paint] : listing_()) control->setPalette(paletteOf(paint));
}

bool ControlColours::controlsHoldTheirColours() const {
  for (const auto& [control, paint] : listing_()) {
    if (!holds(*control, paletteOf(paint))) return false;
  }
  return true;
}

void ControlColours::keep() {
  if (QApplication::palette() != coloursFrom_) {
    compute();
    apply();
  } else if (!controlsHoldTheirColours()) {
    apply();
  }
}

void ControlColours::keepNowAndLater(QObject* context) {
  keep();
  if (checkQueued_) return;
  checkQueued_ = true;
  QMetaObject::invokeMethod(
      context,
      [this] {
        checkQueued_ = false;
        keep();
      },
      Qt::QueuedConnection);
}

}  // namespace kodrel
