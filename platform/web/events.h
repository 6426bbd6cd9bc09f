// What an element's events reach on the C++ side: one small interface per kind of control.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "tesavor/platform/window.h"

namespace tesavor::platform::web {

// The most characters of an entry's text that reach Change at once; dom/entry.js cuts what is
// longer.
inline constexpr int kTextBufferLength = 64;

// Tells the DOM library where to write an entry's text for Change, and how much room it has there.
void ShareTextBuffer();

// A label or picture: its element in the DOM library and the handler its clicks reach.
struct ClickTarget {
  int Id = 0;
  std::function<void()> Handler;

  void Click() {
    if (Handler) Handler();
  }
};

struct EntryTarget {
  virtual std::int16_t KeyPress(std::int16_t code) = 0;
  virtual void Change(std::u16string_view text) = 0;

 protected:
  ~EntryTarget() = default;
};

struct WindowTarget {
  virtual void CommandKey(platform::CommandKey key) = 0;
  virtual void Closed() = 0;

 protected:
  ~WindowTarget() = default;
};

}  // namespace tesavor::platform::web
