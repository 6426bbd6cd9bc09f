// What a top-level window asks of the controls on it: their place at the current dpi, their
// notifications, colours and pointer, what they draw on the window's backdrop and whether they
// show a focus frame; and the click, the key presses and the name tag the clickable, focusable
// and named controls share.
#pragma once

#include <windows.h>

#include <functional>
#include <string_view>
#include <vector>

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
  // Adds the colours of its own that the control draws on the window's background (a text's,
  // a line's): the window takes the system's colours where one of them would not stand out.
  virtual void AddOwnColours(std::vector<COLORREF>&) const {}
  // Whether the window draws a focus frame around the control while it has the keyboard focus.
  virtual bool FramedOnFocus() const { return false; }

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

// Enter and space on a focused control that acts as a link or a button: Enter acts as it goes
// down, space as it comes up after going down on the control; the keyboard's repeats of a held
// key are no new presses, so each press acts once.
class KeyActivation {
 public:
  // Takes the control's key messages; true when message was Enter's or space's, which the
  // control then needs no more. act runs last, so it may destroy the control.
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, const std::function<void()>& act);

 private:
  bool spaceDown_ = false;
};

// Tags a control with its name, so that tests and tools find it (property "Tesavor.Name.X").
void TagWithName(HWND hwnd, std::string_view name);

}  // namespace tesavor::platform::win32
