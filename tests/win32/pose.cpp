// The driver's screenshot mode: it walks the program through the states worth a picture and
// holds each until the script outside has photographed it.
#include "pose.h"

#include <windows.h>

#include "app_under_test.h"
#include "console.h"
#include "input.h"
#include "support.h"

namespace tesavor::wintest {
namespace {

// Signals that the windows show the named state and waits until the screenshot is taken.
void Pose(const std::wstring& directory, const wchar_t* name) {
  WriteFileText(directory + L"\\ready-" + name, "ready\n");
  const std::wstring done = directory + L"\\done-" + name;
  WaitFor([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; });
}

}  // namespace

int PoseForScreenshots(const std::wstring& exe, const std::wstring& directory) {
  AppUnderTest app(exe);
  if (!app.Started()) return 1;
  auto click = [&](const wchar_t* name) {
    HWND control = app.Control(name);
    if (auto point = control ? app.ClickablePoint(control) : std::nullopt) ClickAt(*point);
  };
  auto poseBox = [&](const wchar_t* name) {
    if (auto box = app.WaitForMessageBox(kPatience)) {
      Pose(directory, name);
      if (!app.PressOk(*box)) Print(std::wstring(L"pose: OK did not close the box ") + name);
    } else {
      Print(std::wstring(L"pose: no message box for ") + name);
    }
  };
  auto type = [&](const wchar_t* keys) {
    SetForegroundWindow(app.Main());
    WaitFor([&] { return GetForegroundWindow() == app.Main(); });
    TypeKeys(keys);
  };
  Pose(directory, L"main");
  click(L"Label1");
  poseBox(L"value");
  type(L"{Backspace}{Backspace}");
  click(L"Label1");
  poseBox(L"error");
  type(L"47");
  click(L"Image1");
  WaitFor([&] { return !app.AboutWindows().empty(); });
  SetCursorPos(0, 0);
  WaitUntilInputHandled();
  Pose(directory, L"about");
  click(L"Form2.Image1");
  poseBox(L"ceramic");
  app.CloseAndWaitForExit(kPatience);
  return 0;
}

}  // namespace tesavor::wintest
