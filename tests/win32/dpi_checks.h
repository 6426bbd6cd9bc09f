// The main window at the dpi the driver runs at, and after WM_DPICHANGED moves it to a higher
// one: the entry on the capacitor's disc, the drawing from the artwork made for that dpi, and
// the controls and client area laid out for it.
#pragma once

#include <string>

namespace tesavor::wintest {

void CheckDpi(const std::wstring& exe, int& passed, int& failed);

}  // namespace tesavor::wintest
