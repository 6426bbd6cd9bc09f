// The first picture of a GIF decoded into 32-bit pixels: the drawing at its own size needs no
// image library, so the first frame loads none.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace tesavor::platform::win32 {

struct GifPixels {
  int Width = 0;
  int Height = 0;
  // Row by row from the top, 0xAARRGGBB: the colour fully opaque, or 0 where the GIF marks
  // the pixel transparent (or leaves it out).
  std::vector<UINT32> Argb;
};

// Nothing where the bytes are no GIF this reads (a first picture with its colour table, LZW
// data that ends early).
std::optional<GifPixels> DecodeGif(const BYTE* data, std::size_t size);

}  // namespace tesavor::platform::win32
