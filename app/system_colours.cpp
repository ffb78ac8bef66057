#include "app/system_colours.h"

#include <QApplication>
#include <QWidget>

namespace kodrel {

QPalette::ColorRole paletteRole(SystemColour colour) {
  switch (colour) {
    case SystemColour::windowBackground:
      return QPalette::Base;
    case SystemColour::windowText:
      return QPalette::WindowText;
    case SystemColour::inactiveBorder:
      return QPalette::Window;
    case SystemColour::threeDLight:
      return QPalette::Light;
  }
  return QPalette::Window;
}

QColor systemColour(SystemColour colour) {
  return QApplication::palette().color(paletteRole(colour));
}

void paint(QWidget& widget, QPalette::ColorRole role, SystemColour colour) {
  QPalette palette = widget.palette();
  palette.setColor(role, systemColour(colour));
  widget.setPalette(palette);
}

}  // namespace kodrel
