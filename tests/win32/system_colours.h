// The colour schemes the driver shows the program (high-contrast black and white, and schemes
// without the High Contrast setting that a user may pick), set in the registry for a program
// about to start, or in a running program's own process (wine keeps system colours per
// process) followed by WM_SYSCOLORCHANGE to every window; and the High Contrast setting as the
// running program reads it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tesavor::wintest {

enum class SchemeName {
  HighContrastBlack,
  Dark,
  HighContrastWhite,  // every colour of the program's own stands out from its white face
  DarkDimLink,        // the dark one with a hot-tracking colour that vanishes in its windows
  Dim,                // a grey face black stands out from by 3.5:1, and dark windows
  Grey,               // a light grey face the About window's brown and red stand out from by 3.4
                      // to 4.2:1, and white windows
};
inline constexpr int kSchemeCount = 6;

struct SystemColour {
  int Index;
  COLORREF Colour;
};
using ColourScheme = std::vector<SystemColour>;

// The named scheme, every system colour it sets.
ColourScheme SchemeColours(SchemeName name);
// The scheme's system colours as this process has them now (the prefix's own, as a started
// program gets them while the registry holds none).
ColourScheme CurrentColours(const ColourScheme& like);
// The value of a colour in the scheme, or the system's own when the scheme does not set it.
COLORREF ColourOf(const ColourScheme& scheme, int index);

// Writes the scheme into HKCU\Control Panel\Colors, where a program that starts reads it;
// gives back what was there before, for RestoreRegistryColours.
std::vector<std::pair<std::wstring, std::wstring>> WriteRegistryColours(const ColourScheme& scheme);
void RestoreRegistryColours(const std::vector<std::pair<std::wstring, std::wstring>>& before);

// Sets the colours in the running process through the colour-switching DLL next to the
// driver, then sends WM_SYSCOLORCHANGE to every top-level window; false when that failed.
bool SwitchRunningColours(HANDLE process, const ColourScheme& scheme, std::wstring& error);

// Has SPI_GETHIGHCONTRAST as the running program asks it report High Contrast on or off
// (through the same DLL: wine 8 always reports it off), then sends WM_SETTINGCHANGE to every
// top-level window, as Windows does when the setting changes; false when that failed.
bool SetRunningHighContrast(HANDLE process, bool on, std::wstring& error);

}  // namespace tesavor::wintest
