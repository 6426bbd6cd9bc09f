// Messages another program may send the entry and the main window: a text of millions of
// characters, characters by WM_UNICHAR and WM_IME_CHAR, and Enter and F1 repeating as a held key
// repeats.
#pragma once

#include <string>

namespace tesavor::wintest {

void CheckHostileMessages(const std::wstring& exe, int& passed, int& failed);

}  // namespace tesavor::wintest
