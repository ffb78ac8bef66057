// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's font. The layout was drawn for a font of kLayoutFontPixels (form/controls.h);
// where the desktop's font is wider than the one it was drawn with, the window takes the
// largest pixel size, down to kSmallestFontPixels, at which every caption still fits its
// control, rather than cut a caption off.

class QWidget;

namespace kodrel {

// Below this the captions would no longer read well: a caption that does not fit even so is
// cut.
inline constexpr int kSmallestFontPixels = 8;

// Gives `window` the desktop's font at kLayoutFontPixels, before its controls are made.
void setLayoutFont(QWidget& window);

// Shrinks `window`'s font a pixel at a time, down to kSmallestFontPixels, until the caption of
// every option button, label-button and frame in it fits its control.
void fitFontToCaptions(QWidget& window);

}  // namespace kodrel
