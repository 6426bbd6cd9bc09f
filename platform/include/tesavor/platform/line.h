// A straight line one pixel wide between two points of a window.
#pragma once

#include <memory>

#include "tesavor/platform/geometry.h"

namespace tesavor::platform {

class Window;

class Line {
 public:
  Line(Window& parent, TwipPoint from, TwipPoint to, Rgb color);
  ~Line();
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tesavor::platform
