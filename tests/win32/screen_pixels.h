// Pixels the driver compares: a rectangle of the screen as it shows now, and what a drawing
// leaves on a fresh bitmap of the screen's kind; their difference summed over the channels;
// a colour written as the failure notes give it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tesavor::wintest {

struct Pixels {
  int Width = 0;
  int Height = 0;
  std::vector<COLORREF> Colors;  // row by row
  COLORREF At(int x, int y) const { return Colors[static_cast<std::size_t>(y * Width + x)]; }
};

// The width by height pixels at a screen point.
Pixels Capture(POINT at, int width, int height);
// What draw leaves on a width by height bitmap (draw gets the memory dc).
Pixels Render(int width, int height, const std::function<void(HDC)>& draw);
// The summed difference of the red, green and blue levels; -1 when the sizes differ.
long Difference(const Pixels& a, const Pixels& b);
// An icon drawn at side by side pixels over a plain background.
Pixels RenderIcon(HICON icon, int side, COLORREF background);
// The window's rectangle in screen coordinates.
RECT ScreenRect(HWND window);
// The colour as #RRGGBB.
std::wstring Hex(COLORREF c);

}  // namespace tesavor::wintest
