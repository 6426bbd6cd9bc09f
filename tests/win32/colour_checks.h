// The program's colours judged from its pixels: the system's scheme at start and switched
// while it runs (high-contrast black, a dark one), where every text of both windows, the entry
// and the drawing's outlines must stand out from the background drawn; and the normal scheme,
// where the program's own colours show exactly as before and come back pixel for pixel.
#pragma once

#include <string>

namespace tesavor::wintest {

void CheckColours(const std::wstring& exe, int& passed, int& failed);

}  // namespace tesavor::wintest
