// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/system_colours.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kodrel {

namespace {

// Steps from a colour to black or white when a distinct one is derived.
constexpr int kMixSteps = 255;

double linearChannel(int value) {
  const double channel = value / 255.0;
  return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

bool reads(const QColor& text, const QColor& background) {
  return contrastRatio(text, background) >= kReadableContrast;
}

QColor blackOrWhiteOn(const QColor& background) {
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

// The first of `candidates` readable on `background`, else black or white.
QColor textOn(const QColor& background, std::initializer_list<QColor> candidates) {
  for (const QColor& candidate : candidates) {
    if (reads(candidate, background)) return candidate;
  }
  return blackOrWhiteOn(background);
}

QColor mix(const QColor& from, const QColor& to, int step) {
  const auto channel = [step](int a, int b) { return a + (b - a) * step / kMixSteps; };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

// `colour` itself when it is visibly distinct from `other`; otherwise moved
// towards black or white, the least needed, until it stands kDerivedContrast
// apart from `other`; first away from `other`'s luminance.
QColor distinctFrom(const QColor& colour, const QColor& other) {
  if (contrastRatio(colour, other) >= kDistinctContrast) return colour;
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  const double luminance = relativeLuminance(colour);
  const double otherLuminance = relativeLuminance(other);
  bool darker = luminance < otherLuminance;
  if (luminance == otherLuminance)
    darker = contrastRatio(other, black) > contrastRatio(other, white);
  for (const bool towardsBlack : {darker, !darker}) {
    for (int step = 1; step <= kMixSteps; ++step) {
      const QColor moved = mix(colour, towardsBlack ? black : white, step);
      if (contrastRatio(moved, other) >= kDerivedContrast) return moved;
    }
  }
  return blackOrWhiteOn(other);
}

}  // namespace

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

double relativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * linearChannel(rgb.red()) + 0.7152 * linearChannel(rgb.green()) +
         0.0722 * linearChannel(rgb.blue());
}

double contrastRatio(const QColor& first, const QColor& second) {
  const double a = relativeLuminance(first);
  const double b = relativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

WindowColours windowColours(const QPalette& palette, QPalette::ColorGroup group) {
  const auto colour = [&palette, group](QPalette::ColorRole role) {
    QColor opaque = palette.color(group, role).toRgb();
    opaque.setAlpha(255);
    return opaque;
  };
  const auto system = [&colour](SystemColour index) { return colour(paletteRole(index)); };
  const QColor windowText = system(SystemColour::windowText);
  const QColor text = colour(QPalette::Text);
  const QColor buttonText = colour(QPalette::ButtonText);

  WindowColours result;
  result.caption = textOn(colour(QPalette::Window), {windowText});

  const QColor light = system(SystemColour::threeDLight);
  const QColor button = colour(QPalette::Button);
  if (reads(windowText, light) || reads(buttonText, light)) {
    result.labelButton = {light, textOn(light, {windowText, buttonText})};
  } else if (reads(buttonText, button) || reads(windowText, button)) {
    result.labelButton = {button, textOn(button, {buttonText, windowText})};
  } else {
    result.labelButton = {light, blackOrWhiteOn(light)};
  }

  const QColor source = system(SystemColour::windowBackground);
  const QColor other = distinctFrom(system(SystemColour::inactiveBorder), source);
  result.sourceBox = {source, textOn(source, {text, windowText})};
  result.otherBox = {other, textOn(other, {text, windowText})};
  return result;
}

}  // namespace kodrel
