// The colours a window draws with: the program's own on the dialog face, or the system's
// where the user asks for them (High Contrast on, or one of the window's own colours standing
// out less than 4.5:1 from the face the system gives).
#include "scheme.h"

#include <cmath>

namespace tesavor::platform::win32 {
namespace {

double Linear(BYTE level) {
  const double c = level / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF colour) {
  return 0.2126 * Linear(GetRValue(colour)) + 0.7152 * Linear(GetGValue(colour)) +
         0.0722 * Linear(GetBValue(colour));
}

bool HighContrastOn() {
  HIGHCONTRASTW setting{sizeof setting};
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
         (setting.dwFlags & HCF_HIGHCONTRASTON);
}

// The wanted colour where it reads against the background, else the fallback where that
// does, else black or white, whichever stands out more.
COLORREF Legible(COLORREF wanted, COLORREF fallback, COLORREF background) {
  if (ContrastRatio(wanted, background) >= kTextContrast) return wanted;
  if (ContrastRatio(fallback, background) >= kTextContrast) return fallback;
  const COLORREF black = RGB(0, 0, 0);
  const COLORREF white = RGB(255, 255, 255);
  return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

}  // namespace

double ContrastRatio(COLORREF a, COLORREF b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

Scheme SchemeFor(const std::vector<COLORREF>& own) {
  Scheme scheme;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  scheme.Background = face;
  scheme.System = HighContrastOn();
  for (COLORREF colour : own) {
    scheme.System = scheme.System || ContrastRatio(colour, face) < kTextContrast;
  }
  if (!scheme.System) return scheme;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF text = Legible(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNTEXT), window);
  scheme.Background = window;
  scheme.Text = text;
  scheme.Link = Legible(GetSysColor(COLOR_HOTLIGHT), text, window);
  scheme.Focus = Legible(GetSysColor(COLOR_HIGHLIGHT), text, window);
  scheme.EntryText = text;
  scheme.EntryBackground = window;
  return scheme;
}

}  // namespace tesavor::platform::win32
