// Twips and points in CSS pixels.
#include "units.h"

#include <cmath>

namespace tesavor::platform::web {

int ToCssPixels(int twips) { return static_cast<int>(std::lround(twips * 96.0 / 1440.0)); }

int FontPixels(const FontSettings& font) {
  return static_cast<int>(std::lround(font.Points * 96.0 / 72.0));
}

}  // namespace tesavor::platform::web
