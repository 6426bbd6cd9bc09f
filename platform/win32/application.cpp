// The program's set-up (the drawing decoded ahead on a second thread where GDI+ decodes it; COM
// waits for its first use) and its message loop, which hands Enter, F1 and Escape to the
// window they were pressed in before the focused control gets them (once a press, however long
// the key is held), moves the focus on Tab and Shift+Tab, and ends when the last window has
// closed.
#include "tesavor/platform/application.h"

#include <windows.h>

#include <optional>

#include "application_title.h"
#include "com.h"
#include "convert.h"
#include "dpi.h"
#include "image.h"
#include "open_windows.h"
#include "window_impl.h"

namespace tesavor::platform {
namespace {

// A command key as it goes down; the keyboard's repeats of a held key are no new presses, so
// each press acts once.
std::optional<CommandKey> CommandKeyOf(const MSG& msg) {
  const bool repeat = (msg.lParam & (1L << 30)) != 0;  // the key was down already
  if (msg.message != WM_KEYDOWN || repeat) return std::nullopt;
  switch (msg.wParam) {
    case VK_RETURN:
      return CommandKey::Enter;
    case VK_F1:
      return CommandKey::F1;
    case VK_ESCAPE:
      return CommandKey::Escape;
    default:
      return std::nullopt;
  }
}

}  // namespace

struct Application::Impl {};

// The main window shows the drawing first; where GDI+ decodes it (scaled, or at high dpi),
// that is the longest step of the first frame: it runs on a second thread while the windows
// are made.
Application::Application(std::u16string_view title) : impl_(std::make_unique<Impl>()) {
  SetApplicationTitle(title);
  win32::DecodeDrawingAhead(win32::DpiOf(nullptr));
}

Application::~Application() {
  win32::StopCom();
  SetApplicationTitle({});
}

int Application::Run() {
  if (!win32::AnyWindowOpen()) return 0;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    Window::Impl::NoteInput(msg);
    // Tab goes to no control: it moves the focus, as in a dialog.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
      if (Window::Impl* window = win32::OpenWindowOf(msg.hwnd)) {
        window->MoveFocus(GetKeyState(VK_SHIFT) < 0);
        continue;
      }
    }
    if (auto key = CommandKeyOf(msg)) {
      if (Window::Impl* window = win32::OpenWindowOf(msg.hwnd)) window->RunCommandKey(*key);
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace tesavor::platform
