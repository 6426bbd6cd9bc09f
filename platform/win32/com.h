// COM started on first use, from ole32 loaded on first use (system_library.h), on the
// program's thread and on others.
#pragma once

#include <windows.h>

namespace tesavor::platform::win32 {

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
