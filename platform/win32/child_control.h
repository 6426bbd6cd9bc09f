// What a top-level window asks of the controls on it: their place at the current dpi, their
// notifications, colours and pointer, and what they draw on the window's backdrop; and the
// click and name tag the clickable and named controls share.
#pragma once

#include <windows.h>

#include <functional>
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
  // Draws what the control adds to the window's backdrop (pictures and lines, which the
  // transparent labels show through) into dc, whose origin is that of the client area.
  virtual void PaintBackdrop(HDC) {}

 protected:
  ~ChildControl() = default;
};

// A click as the user means it: the left button pressed on the control and released inside
// it. The control captures the mouse while the button is down, so a release elsewhere is none.
class ClickTracker {
 public:
  // Takes the control's mouse messages; true when message was one of a click's, which the
  // control then needs no more. click runs last, so it may destroy the control.
  bool Handle(HWND hwnd, UINT message, LPARAM lParam, const std::function<void()>& click);

 private:
  bool pressed_ = false;
};

// Tags a control with its name, so that tests and tools find it (property "Tesavor.Name.X").
void TagWithName(HWND hwnd, std::string_view name);

}  // namespace tesavor::platform::win32
