// The two windows as a whole, at the dpi the driver runs at: their client sizes, the single
// About window, the About icon, and the ceramic text with its line breaks.
#pragma once

#include <string>

namespace tesavor::wintest {

void CheckWindows(const std::wstring& exe, int& passed, int& failed);

}  // namespace tesavor::wintest
