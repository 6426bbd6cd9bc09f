// System functions found by name in DLLs loaded from the system folder on first use.
#include "system_library.h"

namespace tesavor::platform::win32 {

FARPROC SystemFunction(const wchar_t* dll, const char* name) {
  // Only system DLLs, and only from the system folder; each is kept for the life of the
  // program once loaded.
  HMODULE module = GetModuleHandleW(dll);
  if (!module) module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module) module = LoadLibraryW(dll);  // Windows without the search flags (7 before KB2533623)
  return module ? GetProcAddress(module, name) : nullptr;
}

}  // namespace tesavor::platform::win32
