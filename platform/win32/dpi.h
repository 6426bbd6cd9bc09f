// The dots per inch of a window and the window size for a client size at that dpi, with the
// per-monitor functions where Windows has them and the system-wide values elsewhere.
#pragma once

#include <windows.h>

namespace tesavor::platform::win32 {

UINT DpiOf(HWND hwnd);

// The outer size of a window with that style whose client area is width by height pixels.
SIZE WindowSizeForClient(int width, int height, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace tesavor::platform::win32
