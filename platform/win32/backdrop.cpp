// A window's backdrop: its client area's background with the pictures and lines on it, kept
// in a memory bitmap that the window and its transparent controls copy from.
#include "backdrop.h"

namespace tesavor::platform::win32 {

Backdrop::~Backdrop() { Release(); }

HDC Backdrop::Surface(HWND window, const std::vector<ChildControl*>& controls,
                      const Scheme& scheme) {
  RECT client{};
  GetClientRect(window, &client);
  const SIZE size{client.right, client.bottom};
  if (dc_ && size.cx == size_.cx && size.cy == size_.cy) return dc_;
  Release();
  HDC screen = GetDC(window);
  dc_ = CreateCompatibleDC(screen);
  bitmap_ = CreateCompatibleBitmap(screen, size.cx, size.cy);
  ReleaseDC(window, screen);
  previous_ = SelectObject(dc_, bitmap_);
  size_ = size;
  FillRect(dc_, &client, GetSysColorBrush(scheme.System ? COLOR_WINDOW : COLOR_BTNFACE));
  for (ChildControl* control : controls) control->PaintBackdrop(dc_);
  return dc_;
}

void Backdrop::Release() {
  if (!dc_) return;
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
  dc_ = nullptr;
  bitmap_ = nullptr;
}

}  // namespace tesavor::platform::win32
