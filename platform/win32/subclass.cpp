// Subclassing by replacing the control's window procedure; what the subclass needs is kept in
// the control's GWLP_USERDATA, which the system classes leave to the program.
#include "subclass.h"

namespace tesavor::platform::win32 {
namespace {

// Keeps one record per control in its GWLP_USERDATA and puts Thunk in place of its window
// procedure. Thunk calls the subclass's proc, which passes on what it does not handle through
// DefSubclassProc to the original procedure. The record is freed by RemoveWindowSubclass or after
// WM_NCDESTROY.
struct Subclass {
  WNDPROC original;
  SubclassProc proc;
  UINT_PTR id;
  DWORD_PTR data;
};

Subclass* Of(HWND hwnd) { return reinterpret_cast<Subclass*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

LRESULT CALLBACK Thunk(HWND, UINT, WPARAM, LPARAM);

void Undo(HWND hwnd, Subclass* subclass) {
  // If someone else has replaced the procedure since, putting the original back would cut theirs
  // out.
  if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Thunk)) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass->original));
  }
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  delete subclass;
}

LRESULT CALLBACK Thunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Subclass* subclass = Of(hwnd);
  if (!subclass) return DefWindowProcW(hwnd, message, wParam, lParam);
  const LRESULT result =
      subclass->proc(hwnd, message, wParam, lParam, subclass->id, subclass->data);
  // proc may have removed the subclass itself, which frees the record; comparing the pointers
  // without reading through them avoids a second delete.
  if (message == WM_NCDESTROY && Of(hwnd) == subclass) Undo(hwnd, subclass);
  return result;
}

}  // namespace

bool SetWindowSubclass(HWND hwnd, SubclassProc proc, UINT_PTR id, DWORD_PTR data) {
  // Any non-zero user data counts as taken, so a repeated call fails and leaves the existing id
  // and data unchanged.
  if (!hwnd || Of(hwnd)) return false;
  auto* subclass = new Subclass{nullptr, proc, id, data};
  // Stored before the procedure is swapped, so that Thunk finds the record from its first message.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(subclass));
  subclass->original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Thunk)));
  return subclass->original != nullptr;
}

bool RemoveWindowSubclass(HWND hwnd, SubclassProc proc, UINT_PTR id) {
  Subclass* subclass = Of(hwnd);
  if (!subclass || subclass->proc != proc || subclass->id != id) return false;
  Undo(hwnd, subclass);
  return true;
}

LRESULT DefSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Subclass* subclass = Of(hwnd);
  // Once removed, the original is no longer known here, so a proc that removes itself should pass
  // the message on first.
  if (!subclass) return DefWindowProcW(hwnd, message, wParam, lParam);
  return CallWindowProcW(subclass->original, hwnd, message, wParam, lParam);
}

}  // namespace tesavor::platform::win32
