// The running Tesavor as the tests see it from outside: its process, its windows and
// controls found by title, class and name tag, their texts, and its message boxes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace tesavor::wintest {

struct MessageBoxSeen {
  HWND Dialog;
  std::wstring Title;
  std::wstring Icon;  // information, warning, none, or what could not be told
  std::wstring Text;
};

class AppUnderTest {
 public:
  explicit AppUnderTest(const std::wstring& exe);
  ~AppUnderTest();

  bool Started() const { return mainWindow_ != nullptr; }
  DWORD ProcessId() const { return process_.dwProcessId; }
  HANDLE Process() const { return process_.hProcess; }
  HWND Main() const { return mainWindow_; }
  // The open About windows.
  std::vector<HWND> AboutWindows() const;
  // A control of the main window ("Label1") or of the About window ("Form2.Label4").
  HWND Control(const std::wstring& name) const;
  // A point of the control that a click reaches (not covered by another window).
  std::optional<POINT> ClickablePoint(HWND control) const;
  // The point of a window's close box.
  std::optional<POINT> CloseBoxPoint(HWND window) const;

  // The program's message box, waiting up to timeoutMs for one to appear.
  std::optional<MessageBoxSeen> WaitForMessageBox(DWORD timeoutMs) const;
  // The message box open now, if there is one: once the input has been handled, a box it
  // opened is there.
  std::optional<MessageBoxSeen> MessageBoxNow() const;
  // Whether a window of the program is the foreground window.
  bool InFront() const;
  // Whether a popup menu of the program (a context menu) is open.
  bool PopupMenuOpen() const { return !TopLevels(L"#32768", nullptr).empty(); }
  // Presses OK and waits for the box to go.
  bool PressOk(const MessageBoxSeen& box) const;

  // How many programs the program has started (the helper that hands an address to the
  // desktop, once each time), and whether all of them have ended.
  int ProgramsStarted() const;
  bool ProgramsEnded() const;

  // Closes the main window as its close box does; true when the process then ends.
  bool CloseAndWaitForExit(DWORD timeoutMs);

 private:
  std::vector<HWND> TopLevels(const wchar_t* className, const wchar_t* title) const;

  PROCESS_INFORMATION process_{};
  HANDLE job_ = nullptr;  // holds the program and what it starts
  HWND mainWindow_ = nullptr;
};

std::wstring TextOf(HWND window);
// The lines of the fake desktop opener's log once every hand-over the program has begun is
// over. Call it after the input that might hand over has been handled: then each hand-over
// has started its helper; once every helper has ended, each has started the opener; the log
// then has a line for each helper once the openers are done. A second hand-over of the same
// press is in the lines by then.
std::vector<std::wstring> SettledHandOvers(const AppUnderTest& app, const std::wstring& log);
// The visible icon of a message box, if it shows one.
HWND MessageBoxIcon(HWND dialog);
// Whether the window is visible, of another process, and a top-level one: what a failing
// desktop opener might have shown.
std::vector<HWND> VisibleTopLevelsOutside(DWORD processId);
// Where the entry and the result lie on the main window's drawing: their rectangles in the
// drawing's own coordinates (its screen rectangle given), two pixels wider on every side.
std::vector<RECT> ControlsOnDrawing(const AppUnderTest& app, const RECT& drawing);

}  // namespace tesavor::wintest
