// Routes the messages of our own window classes to the C++ object that owns each window.
#pragma once

#include <windows.h>

namespace tesavor::platform::win32 {

// The object behind a window of one of our classes.
class MessageTarget {
 public:
  virtual LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~MessageTarget() = default;
};

// Our window classes; each is registered on first use with the one routing procedure.
enum class WindowClass { TopLevel, Picture, Notifier };

// Creates a window of the class whose messages, from WM_NCCREATE on, go to target.
HWND CreateRoutedWindow(WindowClass windowClass, DWORD exStyle, DWORD style, const wchar_t* text,
                        HWND parent, MessageTarget& target);

// From now on the window's messages go to the default procedure only.
void DetachTarget(HWND hwnd);

HINSTANCE ModuleInstance();

}  // namespace tesavor::platform::win32
