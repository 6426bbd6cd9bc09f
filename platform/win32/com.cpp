// COM started on first use, and system functions found by name in DLLs loaded on first use.
#include "com.h"

#include <objbase.h>

namespace tesavor::platform::win32 {
namespace {

using CoInitializeExFn = decltype(&CoInitializeEx);
using CoUninitializeFn = decltype(&CoUninitialize);

bool comStarted = false;

bool StartComOnThisThread(DWORD model) {
  static const auto initialize = SystemFunction<CoInitializeExFn>(L"ole32.dll", "CoInitializeEx");
  return initialize && SUCCEEDED(initialize(nullptr, model));
}

void StopComOnThisThread() {
  static const auto uninitialize = SystemFunction<CoUninitializeFn>(L"ole32.dll", "CoUninitialize");
  if (uninitialize) uninitialize();
}

}  // namespace

FARPROC SystemFunction(const wchar_t* dll, const char* name) {
  // Only system DLLs, and only from the system folder; each is kept for the life of the
  // program once loaded.
  HMODULE module = GetModuleHandleW(dll);
  if (!module) module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module) module = LoadLibraryW(dll);  // Windows without the search flags (7 before KB2533623)
  return module ? GetProcAddress(module, name) : nullptr;
}

bool StartCom() {
  static bool tried = false;
  if (!tried) {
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

ThreadCom::~ThreadCom() {
  if (started_) StopComOnThisThread();
}

}  // namespace tesavor::platform::win32
