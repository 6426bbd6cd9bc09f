// The one window procedure of our classes: it stores the owning object at WM_NCCREATE and
// forwards every later message to it.
#include "router.h"

#include "accessibility.h"
#include "resource_ids.h"

namespace tesavor::platform::win32 {
namespace {

// Connects windows to C++ objects through GWLP_USERDATA. CreateRoutedWindow registers the class if
// needed and passes the target as the creation parameter; this procedure stores it at WM_NCCREATE
// and hands that message and later ones to HandleMessage. The window holds a plain pointer, so the
// target must outlive the window or be cut off with DetachTarget.
LRESULT CALLBACK RoutedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  if (message == WM_GETOBJECT) AccessibilityAsked();
  // Null before WM_NCCREATE (a top-level window gets WM_GETMINMAXINFO earlier) and after
  // DetachTarget; the default procedure then answers.
  auto* target = reinterpret_cast<MessageTarget*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (target) return target->HandleMessage(hwnd, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t* ClassName(WindowClass windowClass) {
  switch (windowClass) {
    case WindowClass::TopLevel:
      return L"TesavorWindow";
    case WindowClass::Picture:
      return L"TesavorPicture";
    case WindowClass::Notifier:
      break;
  }
  return L"TesavorNotifier";
}

const wchar_t* Registered(WindowClass windowClass) {
  const wchar_t* name = ClassName(windowClass);
  WNDCLASSEXW existing{sizeof existing};
  // The system's own class table is the record of what is registered, so a second window of a
  // class returns here.
  if (GetClassInfoExW(ModuleInstance(), name, &existing)) return name;

  WNDCLASSEXW wc{sizeof wc};
  wc.lpfnWndProc = RoutedProc;
  wc.hInstance = ModuleInstance();
  wc.lpszClassName = name;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  if (windowClass == WindowClass::TopLevel) {
    wc.hIcon = LoadIconW(ModuleInstance(), MAKEINTRESOURCEW(kAppIconId));
    wc.hIconSm = static_cast<HICON>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(kAppIconId),
                                               IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
  }
  RegisterClassExW(&wc);
  return name;
}

}  // namespace

HINSTANCE ModuleInstance() { return GetModuleHandleW(nullptr); }

// The target already receives messages while CreateWindowExW runs, before the caller has the
// returned handle, so HandleMessage must rely on its hwnd argument. The window starts at zero
// size; its owner places it afterwards.
HWND CreateRoutedWindow(WindowClass windowClass, DWORD exStyle, DWORD style, const wchar_t* text,
                        HWND parent, MessageTarget& target) {
  HWND messageParent = windowClass == WindowClass::Notifier ? HWND_MESSAGE : parent;
  return CreateWindowExW(exStyle, Registered(windowClass), text, style, 0, 0, 0, 0, messageParent,
                         nullptr, ModuleInstance(), &target);
}

void DetachTarget(HWND hwnd) { SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0); }

}  // namespace tesavor::platform::win32
