// What the driver's runs share: waiting on a condition, on a window's thread, and on the
// input given through SendInput having been handled.
#include "support.h"

namespace tesavor::wintest {
namespace {

// A virtual key code Windows leaves unassigned: no window reacts to it, and wine maps no X key
// to it, so its own sync with the X keyboard when a window takes the focus leaves it alone
// (F24 it would release).
constexpr WORD kMarkerKey = 0x97;

DWORD Elapsed(DWORD start) { return GetTickCount() - start; }

DWORD Left(DWORD start, DWORD patienceMs) {
  const DWORD elapsed = Elapsed(start);
  return elapsed >= patienceMs ? 0 : patienceMs - elapsed;
}

std::wstring TitleOf(HWND window) {
  wchar_t text[128] = {};
  if (window) GetWindowTextW(window, text, 128);
  return text;
}

void SendMarker(bool up) {
  INPUT key{};
  key.type = INPUT_KEYBOARD;
  key.ki.wVk = kMarkerKey;
  key.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &key, sizeof(INPUT));
}

// Sharing the thread's input state, this thread's GetKeyState reads the keys as that thread
// has taken them out of its queue: the marker reads as down once its press is taken, and as
// up once its release is. Sharing starts by clearing that state, so it starts before the
// input is given: a Shift already taken but not yet used must not be forgotten.
bool GivenAndTaken(DWORD thread, const std::function<void()>& give, DWORD patienceMs) {
  const DWORD start = GetTickCount();
  const DWORD self = GetCurrentThreadId();
  if (thread == self || !AttachThreadInput(self, thread, TRUE)) {
    Print(L"     wait: could not share the input of thread " + std::to_wstring(thread));
    give();
    return false;
  }
  give();
  SendMarker(false);
  const bool pressed = WaitFor([] { return GetKeyState(kMarkerKey) < 0; }, patienceMs);
  SendMarker(true);
  const bool released = WaitFor([] { return GetKeyState(kMarkerKey) >= 0; }, Left(start, patienceMs));
  AttachThreadInput(self, thread, FALSE);
  if (!pressed || !released) {
    HWND front = GetForegroundWindow();
    Print(L"     wait: thread " + std::to_wstring(thread) + L" did not take the marker key's " +
          (pressed ? L"release" : L"press") + L" within " + std::to_wstring(patienceMs / 1000) +
          L" s; in front: \"" + TitleOf(front) + L"\" of thread " +
          std::to_wstring(GetWindowThreadProcessId(front, nullptr)));
  }
  return pressed && released;
}

// Gives the input (if any) and waits until the window's thread has handled it: by the marker
// when that thread takes the keys, else only by its answer to WM_NULL.
bool GiveAndWait(HWND window, const std::function<void()>& give, DWORD patienceMs) {
  const DWORD start = GetTickCount();
  HWND front = GetForegroundWindow();
  const DWORD frontThread = front ? GetWindowThreadProcessId(front, nullptr) : 0;
  if (!window) window = front;
  const DWORD thread = window ? GetWindowThreadProcessId(window, nullptr) : 0;
  if (!thread) {
    give();
    return false;
  }
  if (thread == frontThread) {
    if (!GivenAndTaken(thread, give, patienceMs)) return false;
  } else {
    give();
  }
  return WaitUntilIdle(window, Left(start, patienceMs));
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

bool SendInputAndWait(std::vector<INPUT> inputs, HWND window, DWORD patienceMs) {
  return GiveAndWait(window, [&] {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  }, patienceMs);
}

bool WaitUntilInputHandled(HWND window, DWORD patienceMs) {
  return GiveAndWait(window, [] {}, patienceMs);
}

bool Eventually(const std::function<bool()>& holds, DWORD patienceMs) {
  return WaitFor(holds, patienceMs);
}

}  // namespace tesavor::wintest
