#pragma once

// The window's colours are named by the classic system-colour indices the
// layout was drawn with; this is the one place where each index is mapped
// onto a role of the platform's palette, so the window follows the desktop's
// colour scheme.

#include <QColor>
#include <QPalette>

class QWidget;

namespace kodrel {

enum class SystemColour {
  windowBackground = 5,  // background of the source value box
  windowText = 8,        // captions of the label-buttons and of the frame
  inactiveBorder = 11,   // background of the three other value boxes
  threeDLight = 22,      // background of the label-buttons
};

// The palette role standing in for `colour`.
QPalette::ColorRole paletteRole(SystemColour colour);

// The colour of `colour` in the application's current palette.
QColor systemColour(SystemColour colour);

// Sets `role` of `widget`'s palette to `colour` in every colour group.
void paint(QWidget& widget, QPalette::ColorRole role, SystemColour colour);

}  // namespace kodrel
