// A one-pixel line between two points, drawn on the window's backdrop.
#include "tesavor/platform/line.h"

#include <algorithm>

#include "convert.h"
#include "window_impl.h"

namespace tesavor::platform {

// Draws a line straight onto the parent window's backdrop, without an HWND of its own.
// Construction adds it to the parent, Layout marks the covered area for repainting, and
// PaintBackdrop strokes it. Both convert the stored twips through Pixels, so the repainted box and
// the strokes agree. The parent is held by reference and must outlive the line.
struct Line::Impl final : win32::ChildControl {
  Impl(Window::Impl& parentWindow, TwipPoint fromPoint, TwipPoint toPoint, Rgb rgb)
      : parent(parentWindow), from(fromPoint), to(toPoint), color(win32::ToColorRef(rgb)) {
    parent.Add(*this);
    Layout();
  }

  // Layout runs after Remove so that the repaint it asks for no longer includes this line.
  ~Impl() {
    parent.Remove(*this);
    Layout();
  }

  HWND Handle() const override { return nullptr; }

  // The end points in pixels in the client area.
  struct Ends {
    POINT from;
    POINT to;
  };
  Ends Pixels() const {
    return {{parent.Pixels(from.X), parent.Pixels(from.Y)},
            {parent.Pixels(to.X), parent.Pixels(to.Y)}};
  }

  void Layout() override {
    if (!parent.hwnd) return;
    const Ends ends = Pixels();
    // RECT leaves out its right and bottom edges, hence the + 1: ends (10,5) and (3,5) give
    // 3,5,11,6, where a level line would otherwise have an empty box.
    RECT box{std::min(ends.from.x, ends.to.x), std::min(ends.from.y, ends.to.y),
             std::max(ends.from.x, ends.to.x) + 1, std::max(ends.from.y, ends.to.y) + 1};
    InvalidateRect(parent.hwnd, &box, FALSE);
    parent.InvalidateBackdrop();
  }

  void PaintBackdrop(HDC dc) override {
    const Ends ends = Pixels();
    const COLORREF ink = parent.Colours().Ink(color);
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, ends.from.x, ends.from.y, nullptr);
    LineTo(dc, ends.to.x, ends.to.y);
    SetPixel(dc, ends.to.x, ends.to.y, ink);  // both end points belong to the line
    // A pen still selected into a DC cannot be deleted, so the previous one goes back first.
    SelectObject(dc, previous);
    DeleteObject(pen);
  }

  void AddOwnColours(std::vector<COLORREF>& colours) const override { colours.push_back(color); }

  Window::Impl& parent;
  TwipPoint from;
  TwipPoint to;
  COLORREF color;
};

Line::Line(Window& parent, TwipPoint from, TwipPoint to, Rgb color)
    : impl_(std::make_unique<Impl>(ImplOf(parent), from, to, color)) {}

Line::~Line() = default;

}  // namespace tesavor::platform
