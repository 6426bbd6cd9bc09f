// The fonts one window uses, made at its dpi on first request and deleted with the cache.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tesavor/platform/geometry.h"

namespace tesavor::platform::win32 {

class FontCache {
 public:
  FontCache() = default;
  FontCache(FontCache&& other) noexcept;
  FontCache& operator=(FontCache&& other) noexcept;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  // The font for settings at dpi, the same handle for the same settings while the cache lives.
  HFONT Font(const FontSettings& settings, UINT dpi);

 private:
  struct Cached {
    std::u16string face;
    double points;
    bool bold;
    int charset;
    UINT dpi;
    HFONT font;
  };
  void DeleteAll();

  std::vector<Cached> fonts_;
};

}  // namespace tesavor::platform::win32
