// The main window's first frame at 96 dpi: its drawing is the artwork's own pixels, exactly as
// ImageMagick decodes the GIF at build time, over a dialog face unlike the GIF's transparent
// colour, and no GDI+ is in the process when it shows: the program decoded the GIF itself.
#pragma once

#include <string>

namespace tesavor::wintest {

void CheckFirstFrame(const std::wstring& exe, int& passed, int& failed);

}  // namespace tesavor::wintest
