// The modal message box: MessageBoxW owned by the window, with the report's style flags and
// its title, or the application's title when it has none; its icon named for screen readers.
#include "tesavor/platform/message_box.h"

#include <string>

#include "accessibility.h"
#include "application_title.h"
#include "convert.h"
#include "window_impl.h"

namespace tesavor::platform {
namespace {

// What a screen reader calls the box's icon, as the system's own boxes name theirs.
const wchar_t* IconName(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR:
      return L"Chyba";
    case MB_ICONQUESTION:
      return L"Otázka";
    case MB_ICONWARNING:
      return L"Upozornění";
    case MB_ICONINFORMATION:
      return L"Informace";
    default:
      return nullptr;
  }
}

// The box being opened on this thread: the hook that sees it come up, and its icon's name.
struct OpeningBox {
  HHOOK hook = nullptr;
  const wchar_t* iconName = nullptr;
  HWND icon = nullptr;  // once named
};
OpeningBox opening;

BOOL CALLBACK NameIconStatic(HWND child, LPARAM) {
  wchar_t className[8] = {};
  GetClassNameW(child, className, 8);
  if (lstrcmpiW(className, L"Static") != 0 ||
      (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
    return TRUE;
  }
  win32::SetAccessibleName(child, opening.iconName);
  opening.icon = child;
  return FALSE;
}

// Names the icon of the first dialog that comes up: the box, whose controls exist by then.
LRESULT CALLBACK WatchOpening(int code, WPARAM wParam, LPARAM lParam) {
  const HHOOK hook = opening.hook;
  if (code == HCBT_ACTIVATE && opening.hook) {
    EnumChildWindows(reinterpret_cast<HWND>(wParam), NameIconStatic, 0);
    UnhookWindowsHookEx(opening.hook);
    opening.hook = nullptr;
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void ShowMessage(Window& owner, const ReportMessage& message) {
  const std::wstring text = win32::Wide(message.Text);
  const std::wstring title = win32::Wide(
      message.Title.empty() ? ApplicationTitle() : std::u16string_view(message.Title));
  const UINT style = static_cast<UINT>(message.Style);
  opening = {};
  if ((opening.iconName = IconName(style))) {
    opening.hook = SetWindowsHookExW(WH_CBT, WatchOpening, nullptr, GetCurrentThreadId());
  }
  MessageBoxW(ImplOf(owner).hwnd, text.c_str(), title.c_str(), style);
  if (opening.hook) UnhookWindowsHookEx(opening.hook);
  if (opening.icon) win32::ClearAccessibleProperties(opening.icon);
  opening = {};
}

}  // namespace tesavor::platform
