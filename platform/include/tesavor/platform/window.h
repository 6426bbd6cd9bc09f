// A top-level window: title, the capacitor icon, a fixed client size, its border, owner,
// placement and taskbar presence; it reports the few command keys and its closing.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "tesavor/platform/geometry.h"

namespace tesavor::platform {

enum class WindowBorder {
  FixedSingle,  // not resizable, with title bar, minimise button and close box
  ToolWindow,   // not resizable, small title bar, close box only
};

enum class WindowPlacement { CenterScreen, CenterOwner };

// Keys a window acts on whatever control has the focus. The focused control still receives
// the key afterwards, as a character where it carries one.
enum class CommandKey { Enter, F1, Escape };

class Window;

struct WindowSettings {
  std::string_view Name;  // the window's name, for tests and tools
  std::u16string_view Title;
  TwipSize ClientSize;
  WindowBorder Border = WindowBorder::FixedSingle;
  WindowPlacement Placement = WindowPlacement::CenterScreen;
  bool InTaskbar = true;
  Window* Owner = nullptr;  // an owned window stays in front of its owner and minimises with it
  // To assistive technology a dialog: on opening, a screen reader reads out its texts, not
  // only its title. The keyboard focus starts on its first tab stop.
  bool Dialog = false;
};

class Window {
 public:
  explicit Window(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The first call places the window and shows it; later calls bring it to the front.
  void Show();
  // Closes the window as its close box does.
  void Close();

  void OnCommandKey(std::function<void(CommandKey)> handler);
  // Called once the window has been closed by the user or by Close(), from the event loop,
  // at a point where the handler may destroy this Window and its controls.
  void OnClosed(std::function<void()> handler);

  // The backend's side of the window, defined by the backend alone.
  struct Impl;

 private:
  // Only the backend reaches a window's Impl, through this function it defines itself.
  friend Impl& ImplOf(const Window& window);

  std::unique_ptr<Impl> impl_;
};

}  // namespace tesavor::platform
