// Twips and points turned into Qt's device-independent pixels, and the fonts built from them.
#pragma once

#include <optional>

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "tesavor/platform/geometry.h"

namespace tesavor::platform::qt {

// Layout is laid out at 96 dots per inch (15 twips to a pixel); Qt's high-DPI scaling turns
// these pixels into device pixels.
int ToPixels(int twips);
QPoint ToPixels(TwipPoint point);
QSize ToPixels(TwipSize size);
QRect ToPixels(TwipRect rect);

// A font sized in pixels from its points at 96 dots per inch, so that the layout does not
// depend on the display's own resolution. "MS Sans Serif" becomes a bold-capable sans face
// that Debian ships.
QFont ToFont(const FontSettings& settings);
// A window's default font: "MS Sans Serif" 8 points.
QFont DefaultFont();

}  // namespace tesavor::platform::qt
