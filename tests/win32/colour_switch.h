// What the driver hands the colour-switching DLL in the program's memory: the system colours
// to set, by index.
#pragma once

#include <windows.h>

namespace tesavor::wintest {

struct ColourRequest {
  static constexpr int kMost = 32;
  int Count = 0;
  INT Indices[kMost] = {};
  COLORREF Colours[kMost] = {};
};

}  // namespace tesavor::wintest
