// The colour schemes the driver shows the program: a high-contrast black one and a dark one
// without the High Contrast setting (as a user may pick), set in the registry for a program
// about to start, or in a running program's own process (wine keeps system colours per
// process) followed by WM_SYSCOLORCHANGE to every window.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tesavor::wintest {

enum class SchemeName { HighContrastBlack, Dark };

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

}  // namespace tesavor::wintest
