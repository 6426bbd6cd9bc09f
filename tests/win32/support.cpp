// What the driver's runs share: waiting on a condition, on a window's thread, and on the
// input given through SendInput having been handled.
#include "support.h"

namespace tesavor::wintest {
namespace {

constexpr WORD kMarkerKey = VK_F24;  // on no keyboard here; no window reacts to it

DWORD Elapsed(DWORD start) { return GetTickCount() - start; }

DWORD Left(DWORD start, DWORD patienceMs) {
  const DWORD elapsed = Elapsed(start);
  return elapsed >= patienceMs ? 0 : patienceMs - elapsed;
}

void PressMarker() {
  INPUT keys[2] = {};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = kMarkerKey;
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

// Sharing the thread's input state, this thread's GetKeyState reads the keys as that thread
// has taken them out of its queue: a press flips the key's toggle bit when it is taken.
// Attaching clears that state, so the marker's bit starts at off.
bool MarkerTakenBy(DWORD thread, DWORD patienceMs) {
  const DWORD self = GetCurrentThreadId();
  if (thread == self || !AttachThreadInput(self, thread, TRUE)) return false;
  PressMarker();
  const bool taken = WaitFor([] {
    const SHORT state = GetKeyState(kMarkerKey);
    return (state & 1) && !(state & 0x8000);  // pressed once, and released
  }, patienceMs);
  AttachThreadInput(self, thread, FALSE);
  return taken;
}

}  // namespace

bool WaitFor(const std::function<bool()>& holds, DWORD patienceMs) {
  const DWORD start = GetTickCount();
  DWORD pause = 1;
  while (!holds()) {
    if (Elapsed(start) > patienceMs) return false;
    Sleep(pause);
    if (pause < 16) pause *= 2;  // quick for what comes at once, light on the rest
  }
  return true;
}

bool WaitUntilIdle(HWND window, DWORD patienceMs) {
  DWORD_PTR result = 0;
  return window && SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, patienceMs, &result);
}

bool WaitUntilInputHandled(DWORD patienceMs) {
  const DWORD start = GetTickCount();
  HWND front = GetForegroundWindow();
  const DWORD thread = front ? GetWindowThreadProcessId(front, nullptr) : 0;
  if (!thread || !MarkerTakenBy(thread, patienceMs)) return false;
  return WaitUntilIdle(front, Left(start, patienceMs));
}

bool WaitUntilInputHandled(HWND window, DWORD patienceMs) {
  const DWORD start = GetTickCount();
  HWND front = GetForegroundWindow();
  const DWORD frontThread = front ? GetWindowThreadProcessId(front, nullptr) : 0;
  if (window && frontThread == GetWindowThreadProcessId(window, nullptr)) {
    if (!MarkerTakenBy(frontThread, patienceMs)) return false;
  }
  return WaitUntilIdle(window, Left(start, patienceMs));
}

bool Eventually(const std::function<bool()>& holds, DWORD patienceMs) {
  return WaitFor(holds, patienceMs);
}

}  // namespace tesavor::wintest
