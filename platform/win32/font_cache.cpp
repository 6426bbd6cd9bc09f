// The fonts one window uses, made at its dpi on first request and deleted with the cache.
#include "font_cache.h"

#include <utility>

#include "convert.h"
#include "twips.h"

namespace tesavor::platform::win32 {

// The exchange leaves the other cache with an empty list, so its destructor deletes none of the
// handles that now belong here.
FontCache::FontCache(FontCache&& other) noexcept : fonts_(std::exchange(other.fonts_, {})) {}

FontCache& FontCache::operator=(FontCache&& other) noexcept {
  // Without this check, assigning a cache to itself would delete the fonts it is meant to keep.
  if (this != &other) {
    DeleteAll();
    fonts_ = std::exchange(other.fonts_, {});
  }
  return *this;
}

FontCache::~FontCache() { DeleteAll(); }

void FontCache::DeleteAll() {
  for (const Cached& cached : fonts_) DeleteObject(cached.font);
  fonts_.clear();
}

HFONT FontCache::Font(const FontSettings& settings, UINT dpi) {
  // The dpi is part of the match, so a request at a new dpi adds a font, and handles given out
  // earlier stay valid.
  for (const Cached& cached : fonts_) {
    if (cached.face == settings.Face && cached.points == settings.Points &&
        cached.bold == settings.Bold && cached.charset == settings.Charset && cached.dpi == dpi) {
      return cached.font;
    }
  }
  const std::wstring face = Wide(settings.Face);
  // The negative height makes GDI match the character height, without the internal leading a
  // positive cell height includes.
  HFONT font = CreateFontW(-PointsToPixels(settings.Points, dpi), 0, 0, 0,
                           settings.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           static_cast<DWORD>(settings.Charset), OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                           face.c_str());
  fonts_.push_back({std::u16string(settings.Face), settings.Points, settings.Bold,
                    settings.Charset, dpi, font});
  return font;
}

}  // namespace tesavor::platform::win32
