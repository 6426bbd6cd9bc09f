// A picture as a child window of our own class: it draws its image on the window's backdrop,
// shows its part of that without flicker, lies behind the other controls, and reports clicks;
// a button is also a tab stop that Enter and space click, with the push-button role.
#include "tesavor/platform/picture.h"

#include <oleacc.h>

#include <string>

#include "accessibility.h"
#include "image.h"
#include "convert.h"
#include "window_impl.h"

namespace tesavor::platform {

struct Picture::Impl final : win32::ChildControl, win32::MessageTarget {
  Impl(Window::Impl& parentWindow, const PictureSettings& settings)
      : parent(parentWindow),
        bounds(settings.Bounds),
        imageId(settings.Image),
        button(settings.Role == PictureRole::Button) {
    const std::wstring name = win32::Wide(settings.AccessibleName);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (button ? WS_TABSTOP : 0);
    hwnd = win32::CreateRoutedWindow(win32::WindowClass::Picture, 0, style, name.c_str(),
                                     parent.hwnd, *this);
    // Behind the entry and the labels that lie on it.
    SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    win32::TagWithName(hwnd, settings.Name);
    if (!name.empty()) win32::SetAccessibleName(hwnd, name);
    win32::SetAccessibleRole(hwnd, button ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_GRAPHIC);
    parent.Add(*this);
    Layout();
  }

  ~Impl() {
    parent.DestroyChild(*this, win32::DetachTarget);
    parent.InvalidateBackdrop();
  }

  HWND Handle() const override { return hwnd; }

  void Layout() override {
    image = imageId ? win32::LoadImageResource(*imageId, parent.dpi) : nullptr;
    RECT box = parent.PixelRect(bounds);
    if (image) {
      const SIZE size = image->Size();
      box.right = box.left + size.cx;
      box.bottom = box.top + size.cy;
    }
    SetWindowPos(hwnd, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, FALSE);
    parent.InvalidateBackdrop();
  }

  bool FramedOnFocus() const override { return button; }

  void PaintBackdrop(HDC dc) override {
    if (!image) return;
    const RECT own = parent.AreaOf(hwnd);
    image->Draw(dc, own.left, own.top, parent.Colours());
  }

  // The window's backdrop holds the image already: one copy, without flicker.
  void Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    parent.PaintBackdrop(dc, parent.AreaOf(hwnd));
    EndPaint(hwnd, &paint);
  }

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (clicks.Handle(window, message, lParam, click)) return 0;
    if (button) {
      if (message == WM_SETFOCUS || message == WM_KILLFOCUS) parent.FocusChanged(window);
      if (keys.Handle(message, wParam, lParam, click)) return 0;
    }
    switch (message) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
  }

  Window::Impl& parent;
  TwipRect bounds;
  std::optional<ImageId> imageId;
  std::unique_ptr<win32::Image> image;
  bool button;
  HWND hwnd = nullptr;
  win32::ClickTracker clicks;
  win32::KeyActivation keys;
  std::function<void()> click;
};

Picture::Picture(Window& parent, const PictureSettings& settings)
    : impl_(std::make_unique<Impl>(ImplOf(parent), settings)) {}

Picture::~Picture() = default;

void Picture::SetImage(ImageId image) {
  impl_->imageId = image;
  impl_->Layout();
}

void Picture::OnClick(std::function<void()> handler) { impl_->click = std::move(handler); }

}  // namespace tesavor::platform
