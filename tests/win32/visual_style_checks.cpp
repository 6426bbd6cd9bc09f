// The program runs with Common Controls 6, the visual styles of the system: a message box it
// shows is made by the comctl32 of the side-by-side assembly Microsoft.Windows.Common-Controls
// 6, which its manifest's activation context chooses over the system folder's.
#include "visual_style_checks.h"

#include <windows.h>
#include <tlhelp32.h>

#include "app_under_test.h"
#include "check_group.h"
#include "input.h"

namespace tesavor::wintest {
namespace {

// The file of the process's comctl32.dll, or nothing when it has none loaded.
std::wstring ComctlOf(DWORD processId) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  if (snapshot == INVALID_HANDLE_VALUE) return {};
  MODULEENTRY32W module{sizeof module};
  std::wstring found;
  for (BOOL more = Module32FirstW(snapshot, &module); more; more = Module32NextW(snapshot, &module)) {
    if (lstrcmpiW(module.szModule, L"comctl32.dll") == 0) found = module.szExePath;
  }
  CloseHandle(snapshot);
  return found;
}

// Whether the file lies in the side-by-side folder of Common Controls 6 (its name holds the
// assembly's name, key and version: "x86_microsoft.windows.common-controls_6595b64144ccf1df_6.").
bool FromCommonControls6(std::wstring file) {
  CharLowerBuffW(file.data(), static_cast<DWORD>(file.size()));
  return file.find(L"\\winsxs\\") != std::wstring::npos &&
         file.find(L"_microsoft.windows.common-controls_6595b64144ccf1df_6.") != std::wstring::npos;
}

}  // namespace

void CheckVisualStyles(const std::wstring& exe, int& passed, int& failed) {
  CheckGroup group(L"visual styles", passed, failed);
  AppUnderTest app(exe);
  if (!group.Expect(app.Started(), L"the program did not open its window")) return;
  HWND label = app.Control(L"Label1");
  const auto point = label ? app.ClickablePoint(label) : std::nullopt;
  if (group.Expect(point.has_value(), L"no visible Label1")) {
    ClickAt(*point);
    if (const auto box = app.WaitForMessageBox(30000)) {
      const std::wstring comctl = ComctlOf(app.ProcessId());
      group.Expect(FromCommonControls6(comctl),
                   L"the message box came with comctl32 " +
                       (comctl.empty() ? std::wstring(L"not loaded") : L"from " + comctl) +
                       L", expected that of Common Controls 6 from the manifest");
      app.PressOk(*box);
    } else {
      group.Expect(false, L"no message box after a click on Label1");
    }
  }
  group.Expect(app.CloseAndWaitForExit(10000), L"closing the main window did not end the program");
}

}  // namespace tesavor::wintest
