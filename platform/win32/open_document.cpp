// Hands an address to the shell's default action (ShellExecuteA, address in the ANSI code
// page); the result is not looked at, so a failure stays silent. The shell is loaded, and COM
// started for it, on the first hand-off: nothing else needs them.
#include "tesavor/platform/open_document.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "com.h"
#include "system_library.h"
#include "convert.h"

namespace tesavor::platform {
void OpenDocument(std::u16string_view address) {
  const std::wstring wide = win32::Wide(address);
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi.data(), size, nullptr, nullptr);
  using ShellExecuteFn = decltype(&ShellExecuteA);
  static const auto shellExecute =
      win32::SystemFunction<ShellExecuteFn>(L"shell32.dll", "ShellExecuteA");
  if (!shellExecute) return;
  win32::StartCom();
  shellExecute(nullptr, nullptr, ansi.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace tesavor::platform
