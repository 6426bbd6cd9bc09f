// The program does not grow over time: the About window opened and closed hundreds of times
// leaves the process's private bytes where they were once it has warmed up.
#pragma once

#include <string>

namespace tesavor::wintest {

void CheckNoGrowth(const std::wstring& exe, int& passed, int& failed);

}  // namespace tesavor::wintest
