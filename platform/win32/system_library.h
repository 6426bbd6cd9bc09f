// The system libraries the first frame does without (GDI+, COM, oleacc, the shell): found by
// name and loaded on first use, so that the program does not import them.
#pragma once

#include <windows.h>

namespace tesavor::platform::win32 {

// The named function of a system DLL, which is loaded on the first call; nullptr where the DLL
// or the function is missing.
FARPROC SystemFunction(const wchar_t* dll, const char* name);

template <typename Function>
Function SystemFunction(const wchar_t* dll, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(SystemFunction(dll, name)));
}

}  // namespace tesavor::platform::win32
