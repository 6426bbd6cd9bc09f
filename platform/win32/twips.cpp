// Layout units to device pixels: twips for positions and sizes, points for fonts.
#include "twips.h"

namespace tesavor::platform::win32 {

int TwipsToPixels(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), 1440); }

int PointsToPixels(double points, UINT dpi) {
  return static_cast<int>(points * static_cast<double>(dpi) / 72.0 + 0.5);
}

int ScalePixels(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), 96); }

}  // namespace tesavor::platform::win32
