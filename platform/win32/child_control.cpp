// The name tag by which tests and tools find a control.
#include "child_control.h"

#include <string>

#include "text.h"

namespace tesavor::platform::win32 {

void TagWithName(HWND hwnd, std::string_view name) {
  if (name.empty()) return;
  const std::wstring property = L"Tesavor.Name." + Wide(name);
  SetPropW(hwnd, property.c_str(), reinterpret_cast<HANDLE>(1));
}

}  // namespace tesavor::platform::win32
