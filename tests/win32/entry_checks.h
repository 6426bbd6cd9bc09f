// The entry's text set other than by typing: by another program, by pasting and from its
// context menu. It never holds more than three characters, and the result always belongs to it.
#pragma once

#include <string>

namespace tesavor::wintest {

void CheckEntryFromOutside(const std::wstring& exe, wchar_t separator, int& passed, int& failed);

}  // namespace tesavor::wintest
