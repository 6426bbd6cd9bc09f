// Twips and font points turned into CSS pixels, in one place.
#pragma once

#include "tesavor/platform/geometry.h"

namespace tesavor::platform::web {

// A CSS pixel is 1/96 inch, as a pixel at 96 dots per inch: 15 twips.
int ToCssPixels(int twips);
// The size of a font of so many points, in whole CSS pixels (12 points: 16 pixels).
int FontPixels(const FontSettings& font);

}  // namespace tesavor::platform::web
