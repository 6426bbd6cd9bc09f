// The program runs with Common Controls 6, the visual styles of the system: a message box it
// shows is made by the comctl32 of the side-by-side assembly Microsoft.Windows.Common-Controls
// 6, which its manifest's activation context chooses over the system folder's.
#pragma once

#include <string>

namespace tesavor::wintest {

void CheckVisualStyles(const std::wstring& exe, int& passed, int& failed);

}  // namespace tesavor::wintest
