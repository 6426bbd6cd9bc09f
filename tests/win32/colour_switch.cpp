// A DLL the driver loads into the running program to change the system colours there: wine
// keeps them per process, so SetSysColors must be called inside the program's own process.
#include <windows.h>

#include "colour_switch.h"

extern "C" __declspec(dllexport) DWORD WINAPI SwitchColours(void* request) {
  const auto& colours = *static_cast<const tesavor::wintest::ColourRequest*>(request);
  return SetSysColors(colours.Count, colours.Indices, colours.Colours) ? 0 : 1;
}
