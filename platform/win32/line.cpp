// A one-pixel line that the window paints on its background between two points.
#include "tesavor/platform/line.h"

#include <algorithm>

#include "window_impl.h"

namespace tesavor::platform {

struct Line::Impl final : win32::ChildControl {
  Impl(Window::Impl& parentWindow, TwipPoint fromPoint, TwipPoint toPoint, Rgb rgb)
      : parent(parentWindow), from(fromPoint), to(toPoint), color(RGB(rgb.R, rgb.G, rgb.B)) {
    parent.Add(*this);
    Layout();
  }

  ~Impl() {
    parent.Remove(*this);
    Layout();
  }

  HWND Handle() const override { return nullptr; }

  void Layout() override {
    if (!parent.hwnd) return;
    const int x1 = parent.Pixels(from.X);
    const int y1 = parent.Pixels(from.Y);
    const int x2 = parent.Pixels(to.X);
    const int y2 = parent.Pixels(to.Y);
    RECT box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    InvalidateRect(parent.hwnd, &box, TRUE);
  }

  void PaintBackdrop(HDC dc, const RECT& area) override {
    const int x1 = parent.Pixels(from.X) - area.left;
    const int y1 = parent.Pixels(from.Y) - area.top;
    const int x2 = parent.Pixels(to.X) - area.left;
    const int y2 = parent.Pixels(to.Y) - area.top;
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SetPixel(dc, x2, y2, color);  // both end points belong to the line
    SelectObject(dc, previous);
    DeleteObject(pen);
  }

  Window::Impl& parent;
  TwipPoint from;
  TwipPoint to;
  COLORREF color;
};

Line::Line(Window& parent, TwipPoint from, TwipPoint to, Rgb color)
    : impl_(std::make_unique<Impl>(parent.impl(), from, to, color)) {}

Line::~Line() = default;

}  // namespace tesavor::platform
