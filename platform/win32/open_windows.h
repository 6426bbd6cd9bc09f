// The program's open top-level windows: found by any handle inside them, and told of their
// closing through a message-only window, so that the report arrives even while a modal loop
// (a message box) runs; the last one closed ends the message loop.
#pragma once

#include <windows.h>

#include "tesavor/platform/window.h"

namespace tesavor::platform::win32 {

void AddOpenWindow(Window::Impl& window);
// The window object is going: a closing report still on its way finds it no more.
void RemoveOpenWindow(Window::Impl& window);
// The window a handle (the top-level one or a control on it) belongs to; none if not ours.
Window::Impl* OpenWindowOf(HWND handle);
// Whether any window of the program still has its HWND.
bool AnyWindowOpen();
// Posts the closing report of a window whose HWND has gone; its handler runs from the loop.
void PostClosed(Window::Impl& window);

}  // namespace tesavor::platform::win32
