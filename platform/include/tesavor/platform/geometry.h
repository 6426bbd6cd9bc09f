// The small value types the windows are described with: sizes in twips, colours, fonts.
#pragma once

#include <cstdint>
#include <string_view>

namespace tesavor::platform {

// Layout is given in twips (1/1440 inch, 15 to a pixel at 96 dots per inch); each backend
// turns twips into device pixels in one place.
struct TwipPoint {
  int X;
  int Y;
};

struct TwipSize {
  int Width;
  int Height;
};

struct TwipRect {
  int Left;
  int Top;
  int Width;
  int Height;
};

struct Rgb {
  std::uint8_t R;
  std::uint8_t G;
  std::uint8_t B;
};

// A font by its design name; a backend without that face substitutes a similar one.
// Charset 238 is the Central European character set.
struct FontSettings {
  std::u16string_view Face;
  double Points;
  bool Bold;
  int Charset;
};

// The font of a window's labels that name none of their own, the classic dialog font.
inline constexpr FontSettings kWindowDefaultFont{u"MS Sans Serif", 8, false, 238};

enum class TextAlign { Left, Center };

}  // namespace tesavor::platform
