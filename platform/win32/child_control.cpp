// The click on release that the clickable controls share, and the name tag by which tests and
// tools find a control.
#include "child_control.h"

#include <string>

#include "convert.h"

namespace tesavor::platform::win32 {

bool ClickTracker::Handle(HWND hwnd, UINT message, LPARAM lParam,
                          const std::function<void()>& click) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // the second press of a double click, in a class that asks for them
      SetCapture(hwnd);
      pressed_ = true;
      return true;
    case WM_LBUTTONUP: {
      if (!pressed_) return true;
      pressed_ = false;
      ReleaseCapture();
      RECT client{};
      GetClientRect(hwnd, &client);
      const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (PtInRect(&client, at) && click) click();
      return true;
    }
    case WM_CAPTURECHANGED:
      pressed_ = false;
      return true;
    default:
      return false;
  }
}

void TagWithName(HWND hwnd, std::string_view name) {
  if (name.empty()) return;
  const std::wstring property = L"Tesavor.Name." + Wide(name);
  SetPropW(hwnd, property.c_str(), reinterpret_cast<HANDLE>(1));
}

}  // namespace tesavor::platform::win32
