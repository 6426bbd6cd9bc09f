// The tests' MSAA client: oleacc's objects for windows and events, read as a screen reader
// reads them, and a WinEvent hook on its own thread with its own message loop.
#include "msaa.h"

#include <oleacc.h>

#include "support.h"

namespace tesavor::wintest {
namespace {

// Windows gives a hook's callback no pointer of the caller's, so Heard finds its recorder here.
// That allows one recorder at a time: a second would take over the events of the first, and either
// destructor clears the pointer.
WinEventRecorder* recorder = nullptr;  // the one the hook reports to

// Each property is asked for on its own, so one the object refuses keeps its default and the rest
// are still read. A role may also come as a string; only a VT_I4 is kept.
AccessibleSeen Read(IAccessible* object, const VARIANT& child) {
  AccessibleSeen seen;
  if (!object) return seen;
  seen.Found = true;
  VARIANT value;
  VariantInit(&value);
  if (SUCCEEDED(object->get_accRole(child, &value)) && value.vt == VT_I4) seen.Role = value.lVal;
  VariantClear(&value);
  if (SUCCEEDED(object->get_accState(child, &value)) && value.vt == VT_I4) seen.State = value.lVal;
  VariantClear(&value);
  BSTR name = nullptr;
  if (SUCCEEDED(object->get_accName(child, &name)) && name) {
    seen.Name.assign(name, SysStringLen(name));
    // Set apart from Name so that an empty name can be told from no name at all.
    seen.NameGiven = true;
    SysFreeString(name);
  }
  BSTR held = nullptr;
  if (SUCCEEDED(object->get_accValue(child, &held)) && held) {
    seen.Value = std::wstring(held, SysStringLen(held));
    SysFreeString(held);
  }
  return seen;
}

}  // namespace

AccessibleSeen AccessibleOfWindow(HWND hwnd) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object)))) {
    return {};
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  AccessibleSeen seen = Read(object, self);
  object->Release();
  return seen;
}

std::wstring RoleText(long role) {
  wchar_t text[128] = {};
  if (!role || !GetRoleTextW(static_cast<DWORD>(role), text, 128)) {
    return L"role " + std::to_wstring(role);
  }
  return text;
}

std::wstring Described(const AccessibleSeen& seen) {
  if (!seen.Found) return L"<no accessible object>";
  std::wstring text = L"role " + std::to_wstring(seen.Role) + L" (" + RoleText(seen.Role) + L")";
  text += seen.NameGiven ? L", name \"" + seen.Name + L"\"" : L", no name";
  if (seen.State & STATE_SYSTEM_FOCUSABLE) text += L", focusable";
  if (seen.State & STATE_SYSTEM_FOCUSED) text += L", focused";
  return text;
}

// The recorder pointer is set before the thread starts, because events can come as soon as the
// hook is in place. The wait for ready_ lets Loop store hooked_ first, so Listening has its answer
// once the constructor returns.
WinEventRecorder::WinEventRecorder(DWORD processId) : processId_(processId) {
  InitializeCriticalSection(&lock_);
  ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  recorder = this;
  thread_ = CreateThread(nullptr, 0, &WinEventRecorder::Loop, this, 0, &threadId_);
  if (thread_) WaitForSingleObject(ready_, kPatience);
}

// WM_QUIT ends the loop, and the thread then removes the hook it set itself. Only after the wait
// for it are the pointer and the lock taken away, since Heard uses both on that thread.
WinEventRecorder::~WinEventRecorder() {
  if (thread_) {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, kPatience);
    CloseHandle(thread_);
  }
  CloseHandle(ready_);
  recorder = nullptr;
  DeleteCriticalSection(&lock_);
}

std::vector<WinEventSeen> WinEventRecorder::Take() {
  std::vector<WinEventSeen> taken;
  EnterCriticalSection(&lock_);
  // The swap empties heard_ and keeps the lock only for a moment.
  taken.swap(heard_);
  LeaveCriticalSection(&lock_);
  return taken;
}

DWORD WINAPI WinEventRecorder::Loop(LPVOID data) {
  auto* self = static_cast<WinEventRecorder*>(data);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // An out-of-context hook calls Heard from this thread's message loop, so the thread must keep
  // pumping messages.
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_FOCUS, kLiveRegionChanged, nullptr, &WinEventRecorder::Heard,
                      0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
  self->hooked_ = hook != nullptr;
  MSG msg;
  // This must come before SetEvent: PostThreadMessageW fails for a thread that has no queue yet.
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, for WM_QUIT
  SetEvent(self->ready_);
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (hook) UnhookWinEvent(hook);
  CoUninitialize();
  return 0;
}

void CALLBACK WinEventRecorder::Heard(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object,
                                      LONG child, DWORD, DWORD) {
  if (!recorder) return;
  // Wine 8 delivers nothing to a hook set on one process: every process is heard, and the
  // program's events are picked out here.
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != recorder->processId_) return;
  // The hook covers a whole range of event numbers, value changes among them, so the four wanted
  // kinds are picked here.
  if (event != EVENT_OBJECT_FOCUS && event != EVENT_OBJECT_NAMECHANGE &&
      event != EVENT_OBJECT_DESCRIPTIONCHANGE && event != kLiveRegionChanged) {
    return;
  }
  WinEventSeen seen{event, hwnd, object, child, {}};
  IAccessible* accessible = nullptr;
  VARIANT which;
  VariantInit(&which);
  // The object is read while the event is fresh. If none comes back, the event is still recorded,
  // with Found false.
  if (SUCCEEDED(AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object),
                                          static_cast<DWORD>(child), &accessible, &which))) {
    seen.Accessible = Read(accessible, which);
    accessible->Release();
    VariantClear(&which);
  }
  // The lock is taken only after the object has been read, so Take never waits for calls into the
  // other program.
  EnterCriticalSection(&recorder->lock_);
  recorder->heard_.push_back(std::move(seen));
  LeaveCriticalSection(&recorder->lock_);
}

}  // namespace tesavor::wintest
