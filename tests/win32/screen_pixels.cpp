// Pixels the driver compares: a rectangle of the screen as it shows now, and what a drawing
// leaves on a fresh bitmap of the screen's kind; their difference summed over the channels;
// a colour written as the failure notes give it.
#include "screen_pixels.h"

#include <cstdio>
#include <cstdlib>

namespace tesavor::wintest {

Pixels Render(int width, int height, const std::function<void(HDC)>& draw) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  draw(memory);
  Pixels pixels{width, height, {}};
  pixels.Colors.reserve(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.Colors.push_back(GetPixel(memory, x, y));
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

Pixels Capture(POINT at, int width, int height) {
  return Render(width, height, [&](HDC memory) {
    HDC screen = GetDC(nullptr);
    BitBlt(memory, 0, 0, width, height, screen, at.x, at.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
  });
}

long Difference(const Pixels& a, const Pixels& b) {
  if (a.Width != b.Width || a.Height != b.Height) return -1;
  long sum = 0;
  for (std::size_t i = 0; i < a.Colors.size(); ++i) {
    const COLORREF p = a.Colors[i];
    const COLORREF q = b.Colors[i];
    sum += std::abs(GetRValue(p) - GetRValue(q)) + std::abs(GetGValue(p) - GetGValue(q)) +
           std::abs(GetBValue(p) - GetBValue(q));
  }
  return sum;
}

Pixels RenderIcon(HICON icon, int side, COLORREF background) {
  return Render(side, side, [&](HDC memory) {
    HBRUSH brush = CreateSolidBrush(background);
    RECT all{0, 0, side, side};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    if (icon) DrawIconEx(memory, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL);
  });
}

RECT ScreenRect(HWND window) {
  RECT box{};
  GetWindowRect(window, &box);
  return box;
}

std::wstring Hex(COLORREF c) {
  wchar_t text[16];
  std::swprintf(text, 16, L"#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

}  // namespace tesavor::wintest
