// A control's window procedure taken over by one of ours without comctl32 (whose start-up
// the first frame can do without): comctl32's SetWindowSubclass and DefSubclassProc, for one
// subclass per control.
#pragma once

#include <windows.h>

namespace tesavor::platform::win32 {

using SubclassProc = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

// proc sees every message of the control first, with id and data, until it is removed or the
// control is destroyed (WM_NCDESTROY is its last). It keeps the control's GWLP_USERDATA.
bool SetWindowSubclass(HWND hwnd, SubclassProc proc, UINT_PTR id, DWORD_PTR data);
bool RemoveWindowSubclass(HWND hwnd, SubclassProc proc, UINT_PTR id);
// Passes the message on to the control's own procedure.
LRESULT DefSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tesavor::platform::win32
