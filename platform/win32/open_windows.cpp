// The program's open top-level windows: found by any handle inside them, and told of their
// closing through a message-only window, so that the report arrives even while a modal loop
// (a message box) runs; the last one closed ends the message loop.
#include "open_windows.h"

#include <algorithm>
#include <vector>

#include "router.h"
#include "window_impl.h"

namespace tesavor::platform::win32 {
namespace {

constexpr UINT kWindowClosedMessage = WM_APP + 1;

std::vector<Window::Impl*>& LiveWindows() {
  static std::vector<Window::Impl*> windows;
  return windows;
}

bool IsLive(const Window::Impl* window) {
  const auto& live = LiveWindows();
  return std::find(live.begin(), live.end(), window) != live.end();
}

class ClosingNotifier final : public MessageTarget {
 public:
  static HWND Handle() {
    static ClosingNotifier notifier;
    return notifier.hwnd_;
  }

  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kWindowClosedMessage) return DefWindowProcW(hwnd, message, wParam, lParam);
    auto* window = reinterpret_cast<Window::Impl*>(lParam);
    if (IsLive(window)) window->RunClosed();
    if (!AnyWindowOpen()) PostQuitMessage(0);
    return 0;
  }

 private:
  ClosingNotifier() {
    hwnd_ = CreateRoutedWindow(WindowClass::Notifier, 0, 0, L"", nullptr, *this);
  }

  HWND hwnd_ = nullptr;
};

}  // namespace

void AddOpenWindow(Window::Impl& window) { LiveWindows().push_back(&window); }

void RemoveOpenWindow(Window::Impl& window) {
  auto& live = LiveWindows();
  live.erase(std::remove(live.begin(), live.end(), &window), live.end());
}

Window::Impl* OpenWindowOf(HWND handle) {
  if (!handle) return nullptr;
  HWND root = GetAncestor(handle, GA_ROOT);
  for (Window::Impl* window : LiveWindows()) {
    if (window->hwnd && window->hwnd == root) return window;
  }
  return nullptr;
}

bool AnyWindowOpen() {
  const auto& live = LiveWindows();
  return std::any_of(live.begin(), live.end(),
                     [](const Window::Impl* window) { return window->hwnd != nullptr; });
}

// The notifier is made at the first closing, on the windows' thread: the first frame does
// without it.
void PostClosed(Window::Impl& window) {
  PostMessageW(ClosingNotifier::Handle(), kWindowClosedMessage, 0,
               reinterpret_cast<LPARAM>(&window));
}

}  // namespace tesavor::platform::win32
