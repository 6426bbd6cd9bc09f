// What screen readers learn about a control beyond its class and text: its name and role,
// and the announcement of a changed name.
#pragma once

#include <windows.h>

#include <string_view>

namespace tesavor::platform::win32 {

// Called when a screen reader or another assistive tool asks one of the program's windows for
// its accessible object (WM_GETOBJECT): the annotations made so far wait for this, and oleacc
// and COM are loaded for them then.
void AccessibilityAsked();

// Sets the control's accessible name (an annotation through oleacc's property services).
void SetAccessibleName(HWND hwnd, std::wstring_view name);
void SetAccessibleRole(HWND hwnd, long role);
// Sets the control's accessible description and tells screen readers it changed.
void SetAccessibleDescription(HWND hwnd, std::wstring_view description);
// Marks the control a polite live region (UI Automation's LiveSetting, as an annotation), so
// that screen readers read out its changes when they are told of them.
void MarkPoliteLiveRegion(HWND hwnd);
// Tells screen readers that the control's name changed and that its live region changed, so
// that the new name is read out without the focus moving.
void AnnounceNameChange(HWND hwnd);
// Drops the annotations of a control that goes away.
void ClearAccessibleProperties(HWND hwnd);

}  // namespace tesavor::platform::win32
