// Layout units to device pixels: twips for positions and sizes, points for fonts.
#pragma once

#include <windows.h>

namespace tesavor::platform::win32 {

// The one conversion of layout sizes: 1440 twips to an inch at the window's dots per inch.
int TwipsToPixels(int twips, UINT dpi);

// A font's point size as a character height in pixels, rounded to the nearest pixel.
int PointsToPixels(double points, UINT dpi);

// Pixels at 96 dpi scaled to the window's dpi (image sizes).
int ScalePixels(int pixels, UINT dpi);

}  // namespace tesavor::platform::win32
