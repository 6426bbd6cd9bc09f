// The click on release and the Enter and space presses that the clickable and focusable
// controls share, and the name tag by which tests and tools find a control.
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

bool KeyActivation::Handle(UINT message, WPARAM wParam, LPARAM lParam,
                           const std::function<void()>& act) {
  const bool repeat = (lParam & (1L << 30)) != 0;  // the key was down already
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        if (!repeat && act) act();
        return true;
      }
      if (wParam == VK_SPACE) {
        if (!repeat) spaceDown_ = true;
        return true;
      }
      return false;
    case WM_KEYUP:
      if (wParam != VK_SPACE) return false;
      if (spaceDown_) {
        spaceDown_ = false;
        if (act) act();
      }
      return true;
    case WM_CHAR:
      return wParam == L'\r' || wParam == L' ';
    case WM_KILLFOCUS:
      spaceDown_ = false;  // a space released elsewhere is no press here
      return false;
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
