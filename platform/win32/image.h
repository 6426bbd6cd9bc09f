// The pictures of the program's resources, decoded once and drawn with their transparency
// at their own size scaled to the window's dpi, legible in the system's colours too.
#pragma once

#include <windows.h>

#include <memory>

#include "scheme.h"
#include "tesavor/platform/picture.h"

namespace tesavor::platform::win32 {

class Image {
 public:
  virtual ~Image() = default;
  // Size in device pixels at the dpi the image was loaded for.
  virtual SIZE Size() const = 0;
  // Draws the image with its top left corner at x, y; in the system's colours, what of it would
  // not stand out from their background is drawn in their text colour.
  virtual void Draw(HDC dc, int x, int y, const Scheme& scheme) const = 0;
};

std::unique_ptr<Image> LoadImageResource(ImageId id, UINT dpi);

// Starts decoding the drawing for a window at this dpi on a second thread where GDI+ decodes
// it (not at its own size); the first picture of the drawing at a dpi that takes the same
// artwork uses it.
void DecodeDrawingAhead(UINT dpi);

}  // namespace tesavor::platform::win32
