// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's colours are named by the classic system-colour indices the
// layout was drawn with, each mapped onto a role of the platform's palette,
// so that the window follows the desktop's colour scheme. Not every scheme
// gives those roles readable or distinct combinations: windowColours decides,
// from one palette, the colours the window actually shows, keeping the
// scheme's roles wherever they read well.

#include <QColor>
#include <QPalette>

namespace kodrel {

enum class SystemColour {
  windowBackground = 5,  // background of the source value box
  windowText = 8,        // captions of the label-buttons and of the frame
  inactiveBorder = 11,   // background of the three other value boxes
  threeDLight = 22,      // background of the label-buttons
};

// The palette role standing in for `colour`.
QPalette::ColorRole paletteRole(SystemColour colour);

// WCAG 2 relative luminance of `colour` (its alpha is ignored): 0 for black,
// 1 for white.
double relativeLuminance(const QColor& colour);

// WCAG 2 contrast ratio of two colours, from 1 (equal luminance) to 21
// (black and white); the order of the arguments does not matter.
double contrastRatio(const QColor& first, const QColor& second);

// Text is readable on a background when their contrast ratio is at least
// this (WCAG 2, level AA for normal text).
constexpr double kReadableContrast = 4.5;

// Two backgrounds are visibly distinct when their contrast ratio is at least
// this: on white that is about #f3f3f3, on black about #151515.
constexpr double kDistinctContrast = 1.1;

// A colour derived to stand apart from another is moved this far: as far as
// the common light and dark schemes put their two box colours apart (white
// and #efebe7 are 1.19 apart, Adwaita's dark pair 1.21), so the cue reads as
// clearly as it does there.
constexpr double kDerivedContrast = 1.2;

struct ColourPair {
  QColor background;
  QColor text;
};

// What the window shows in one colour group. The window background is the
// palette's Window colour, unchanged.
struct WindowColours {
  QColor caption;          // option buttons and the frame's caption, on the window background
  ColourPair labelButton;  // the label-buttons' face, caption and border
  ColourPair sourceBox;    // the source value box and the mask box
  ColourPair otherBox;     // the three value boxes that are not the source
};

// The window's colours for `group` of `palette`:
// - label-buttons in 3-D light with window text; when that does not read, in
//   the scheme's button colours; when neither reads, in 3-D light with black
//   or white text;
// - the source box in the window background colour (5), the others in the
//   inactive border colour (11); when those two are not visibly distinct, the
//   others' colour is moved towards black or white, away from the source's,
//   until they are kDerivedContrast apart;
// - every text in its usual role (window text for captions, Text for boxes)
//   when readable on its background, otherwise in an alternative role that
//   is, otherwise in black or white, whichever contrasts more (one of them
//   always reads).
WindowColours windowColours(const QPalette& palette, QPalette::ColorGroup group = QPalette::Active);

}  // namespace kodrel
