// COM started on first use, through ole32 loaded on first use.
#include "com.h"

#include <objbase.h>

#include "system_library.h"

namespace tesavor::platform::win32 {
namespace {

using CoInitializeExFn = decltype(&CoInitializeEx);
using CoUninitializeFn = decltype(&CoUninitialize);

// True from a successful StartCom until StopCom; ThreadCom keeps a flag of its own.
bool comStarted = false;

bool StartComOnThisThread(DWORD model) {
  static const auto initialize = SystemFunction<CoInitializeExFn>(L"ole32.dll", "CoInitializeEx");
  // S_FALSE, for COM already started on this thread, counts as success and needs its matching
  // CoUninitialize too.
  return initialize && SUCCEEDED(initialize(nullptr, model));
}

void StopComOnThisThread() {
  static const auto uninitialize = SystemFunction<CoUninitializeFn>(L"ole32.dll", "CoUninitialize");
  if (uninitialize) uninitialize();
}

}  // namespace

bool StartCom() {
  static bool tried = false;
  if (!tried) {
    // Never reset: a failed start is not retried, and after StopCom this function returns false.
    tried = true;
    comStarted = StartComOnThisThread(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  }
  return comStarted;
}

void StopCom() {
  if (!comStarted) return;
  comStarted = false;
  StopComOnThisThread();
}

ThreadCom::ThreadCom() : started_(StartComOnThisThread(COINIT_MULTITHREADED)) {}

// Must run on the thread that constructed the object, because COM is started and ended per thread.
ThreadCom::~ThreadCom() {
  if (started_) StopComOnThisThread();
}

}  // namespace tesavor::platform::win32
