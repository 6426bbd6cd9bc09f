// The colours a window draws with: the program's own on the dialog face, or the system's
// where the user asks for them (High Contrast on, or one of the window's own colours standing
// out less than 4.5:1 from the face the system gives).
#pragma once

#include <windows.h>

#include <vector>

namespace tesavor::platform::win32 {

struct Scheme {
  bool System = false;         // the system's colours replace the program's own
  COLORREF Background = 0;     // the client area
  COLORREF Text = 0;           // texts and lines, in the system's colours
  COLORREF Link = 0;           // a link's text, in the system's colours
  COLORREF Focus = 0;          // the focus frame, in the system's colours
  COLORREF EntryText = 0;      // the entry's text and background, in the system's colours
  COLORREF EntryBackground = 0;

  // What a text or line of the given own colour is drawn in.
  COLORREF Ink(COLORREF own) const { return System ? Text : own; }
  COLORREF LinkInk(COLORREF own) const { return System ? Link : own; }
  bool operator==(const Scheme&) const = default;
};

// The scheme for a window whose texts and lines have these colours of their own, from the
// system's colours and High Contrast setting as they are now.
Scheme SchemeFor(const std::vector<COLORREF>& own);

// The contrast ratio of two colours (1 to 21), from their relative luminance in sRGB.
double ContrastRatio(COLORREF a, COLORREF b);

// The least contrast a text needs against what it is drawn on.
inline constexpr double kTextContrast = 4.5;
// The least contrast the strokes of a drawing need against what they are drawn on.
inline constexpr double kGraphicContrast = 3.0;

}  // namespace tesavor::platform::win32
