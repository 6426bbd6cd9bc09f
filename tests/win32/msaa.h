// What a screen reader learns from the running program through MSAA: the accessible object of
// a window or of an event, its role, name and state, and the WinEvents the program raises.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace tesavor::wintest {

struct AccessibleSeen {
  bool Found = false;  // an object came back
  long Role = 0;       // ROLE_SYSTEM_*; 0 when the object gave none
  std::wstring Name;
  long State = 0;  // STATE_SYSTEM_* bits
  bool NameGiven = false;
  std::optional<std::wstring> Value;  // what an entry holds, where the object gives one
};

// The client object of a window, as AccessibleObjectFromWindow gives it.
AccessibleSeen AccessibleOfWindow(HWND hwnd);
// "push button", "link"...: the role's text as oleacc writes it.
std::wstring RoleText(long role);
// The object as the tests print it: role, name and the focus bits of its state.
std::wstring Described(const AccessibleSeen& seen);

struct WinEventSeen {
  DWORD Event = 0;
  HWND Hwnd = nullptr;
  LONG Object = 0;
  LONG Child = 0;
  AccessibleSeen Accessible;  // asked for through AccessibleObjectFromEvent when it came
};

// Records, on a thread of its own, the focus, name-change, description-change and
// live-region-change events one process raises, as a screen reader hears them.
class WinEventRecorder {
 public:
  explicit WinEventRecorder(DWORD processId);
  ~WinEventRecorder();
  WinEventRecorder(const WinEventRecorder&) = delete;
  WinEventRecorder& operator=(const WinEventRecorder&) = delete;

  bool Listening() const { return hooked_; }
  // The events heard since the last call.
  std::vector<WinEventSeen> Take();

 private:
  static DWORD WINAPI Loop(LPVOID self);
  static void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child,
                             DWORD, DWORD);

  DWORD processId_;
  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
  HANDLE ready_ = nullptr;
  bool hooked_ = false;
  CRITICAL_SECTION lock_;  // over heard_
  std::vector<WinEventSeen> heard_;
};

constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

}  // namespace tesavor::wintest
