// What the driver's runs share: the command line's options, one patience for every wait, and
// waits on conditions: a state that comes, and proof that the program has handled its input.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "console.h"

namespace tesavor::wintest {

struct Options {
  std::wstring Exe;
  std::wstring Table;
  wchar_t Separator = L'.';
  std::wstring OpenedLog;   // one line per address the fake desktop opener received
  std::wstring FailsFlag;   // while this file exists, the fake opener fails
};

// How long any wait allows for what should come; each wait ends as soon as it comes.
inline constexpr DWORD kPatience = 30000;

// Waits until the condition holds, asking often; false when it still fails after patienceMs.
bool WaitFor(const std::function<bool()>& holds, DWORD patienceMs = kPatience);

// Waits until the window's thread has handled every message sent to it before this call and
// is back in its message loop (a WM_NULL sent there has come back). Messages posted and
// input are not covered: see WaitUntilInputHandled.
bool WaitUntilIdle(HWND window, DWORD patienceMs = kPatience);

// Gives the input through SendInput and waits until it has been taken and handled by the
// thread of the window (none: the foreground window, which takes the keys): a marker key
// nothing reacts to (an unassigned code) is pressed after the input and must come out of
// that thread's input queue, which it does only after everything queued before it; then that
// thread answers WM_NULL. This is the proof that something did not happen: the input that
// would have done it has been handled. When the window's thread is not the one taking the
// keys (another program is in front), only the messages sent to it are waited for.
bool SendInputAndWait(std::vector<INPUT> inputs, HWND window = nullptr,
                      DWORD patienceMs = kPatience);

// The same for input already given (SetCursorPos, or SendInput of whole key presses): must
// not come while a key combination is only half taken, since it clears the thread's key
// state when it starts to read it; SendInputAndWait has no such limit.
bool WaitUntilInputHandled(HWND window = nullptr, DWORD patienceMs = kPatience);

// Waits until the condition holds (as WaitFor); kept for the checks written with it.
bool Eventually(const std::function<bool()>& holds, DWORD patienceMs = kPatience);

}  // namespace tesavor::wintest
