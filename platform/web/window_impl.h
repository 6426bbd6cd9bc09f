// What a window is on the web backend: its element and the command-key and closing handlers
// that its element's events reach.
#pragma once

#include <functional>

#include "events.h"
#include "tesavor/platform/window.h"

namespace tesavor::platform {

struct Window::Impl final : web::WindowTarget {
  int Id = 0;  // the window's element
  std::function<void(platform::CommandKey)> CommandKeyHandler;
  std::function<void()> ClosedHandler;

  void CommandKey(platform::CommandKey key) override {
    if (CommandKeyHandler) CommandKeyHandler(key);
  }
  void Closed() override {
    if (ClosedHandler) ClosedHandler();  // may destroy this window
  }
};

}  // namespace tesavor::platform
