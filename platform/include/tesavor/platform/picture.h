// A picture from the program's resources, shown at its own size, with a click report.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "tesavor/platform/geometry.h"

namespace tesavor::platform {

class Window;

// The pictures the program carries in its resources.
enum class ImageId { CapacitorDrawing, AppIcon };

// What the picture is to the keyboard and to assistive technology.
enum class PictureRole {
  Graphic,  // an image: no keyboard focus
  Button,   // a button: a tab stop; Enter and space act as a click, once a press
};

struct PictureSettings {
  std::string_view Name;  // the control's name, for tests and tools
  TwipRect Bounds;        // the picture is drawn from the corner at its own size
  std::optional<ImageId> Image;
  PictureRole Role = PictureRole::Graphic;
  std::u16string_view AccessibleName;  // what a screen reader calls it
};

class Picture {
 public:
  Picture(Window& parent, const PictureSettings& settings);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  void SetImage(ImageId image);
  void OnClick(std::function<void()> handler);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tesavor::platform
