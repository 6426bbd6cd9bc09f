// What a top-level window asks of the controls on it: their place at the current dpi, their
// notifications, colours and pointer, and what they show through transparent labels.
#pragma once

#include <windows.h>

#include <string_view>

namespace tesavor::platform::win32 {

class ChildControl {
 public:
  // The native child window, or none for what the window paints itself (lines).
  virtual HWND Handle() const = 0;
  // Places and sizes the control, and sets its font, for the window's current dpi.
  virtual void Layout() = 0;
  // A WM_COMMAND notification code the control sent to the window.
  virtual void Command(WORD) {}
  // WM_CTLCOLOR*: prepares dc and gives the background brush, or none for the default.
  virtual HBRUSH Color(HDC) { return nullptr; }
  // WM_SETCURSOR over the control: true when it has set a pointer of its own.
  virtual bool SetPointer() { return false; }
  // Draws what lies behind transparent labels (the pictures and lines) into dc, whose
  // origin is the point area.left, area.top of the window's client area.
  virtual void PaintBackdrop(HDC, const RECT& /*area*/) {}

 protected:
  ~ChildControl() = default;
};

// Tags a control with its name, so that tests and tools find it (property "Tesavor.Name.X").
void TagWithName(HWND hwnd, std::string_view name);

}  // namespace tesavor::platform::win32
