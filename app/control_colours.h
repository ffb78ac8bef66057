// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The palettes the window's controls are painted with, worked out from the application's
// palette by windowColours (app/system_colours.h), and kept: a theme change re-polishes every
// widget in no set order, and a control re-polished after the window has seen the change may
// drop the colours it was given, so they are given again at once and once more when the events
// already posted have run. The window says which control takes which palette; this keeps them.

#include <QObject>
#include <QPalette>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace kodrel {

// The palette a control is painted with, each setting only its own roles.
enum class ControlPaint {
  caption,      // option buttons and the frame's caption
  labelButton,  // face and caption of the label-buttons
  sourceBox,    // the source value box and the mask box
  otherBox,     // the three other value boxes
};

class ControlColours {
 public:
  // Each coloured control with the palette it takes now.
  using Listing = std::function<std::vector<std::pair<QWidget*, ControlPaint>>()>;

  // Works the palettes out from the application's palette; `listing` is asked each time they
  // are given.
  explicit ControlColours(Listing listing);

  // Gives every listed control its palette.
  void apply() const;

  // Works the palettes out again when the application palette is another and gives them, or
  // gives them again when a control has lost them; then does the same once more from
  // `context`'s event loop, after the events already posted.
  void keepNowAndLater(QObject* context);

 private:
  void compute();
  void keep();
  const QPalette& paletteOf(ControlPaint paint) const;
  bool controlsHoldTheirColours() const;

  Listing listing_;
  QPalette caption_;
  QPalette labelButton_;
  QPalette sourceBox_;
  QPalette otherBox_;
  // The application palette the four were worked out from.
  QPalette coloursFrom_;
  bool checkQueued_ = false;
};

}  // namespace kodrel
