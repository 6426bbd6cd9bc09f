// COM and the system libraries loaded on first use: ole32 (COM itself) and others the first
// frame does not need, found by name so that the program does not import them.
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

// Starts COM (a single-threaded apartment) on the program's thread the first time it is
// called; false where it cannot. Call it from the thread that runs the windows.
bool StartCom();
// Ends COM on the program's thread if StartCom started it.
void StopCom();

// COM on another thread for as long as the object lives (a multithreaded apartment).
class ThreadCom {
 public:
  ThreadCom();
  ~ThreadCom();
  ThreadCom(const ThreadCom&) = delete;
  ThreadCom& operator=(const ThreadCom&) = delete;

 private:
  bool started_ = false;
};

}  // namespace tesavor::platform::win32
