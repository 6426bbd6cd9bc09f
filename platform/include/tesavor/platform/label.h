// A label with a transparent background: a caption, its colour and font, and a click report.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "tesavor/platform/geometry.h"

namespace tesavor::platform {

class Window;

// The mouse pointer over a label.
enum class PointerShape { Arrow, UpArrow };

enum class LabelSizing {
  Fixed,    // the given box, on one line
  FitText,  // from the given corner, as large as its caption on one line
  Wrap,     // the given box, the caption wrapped within it
};

struct LabelSettings {
  std::string_view Name;  // the control's name, for tests and tools
  TwipRect Bounds;
  std::u16string_view Caption;
  Rgb Color;
  std::optional<FontSettings> Font;  // none: the window's default font
  TextAlign Align = TextAlign::Left;
  LabelSizing Sizing = LabelSizing::Fixed;
  PointerShape Pointer = PointerShape::Arrow;
  std::u16string_view AccessibleName;  // empty: the caption is the name
  bool AnnounceChanges = false;        // a screen reader reads out each new caption
};

class Label {
 public:
  Label(Window& parent, const LabelSettings& settings);
  ~Label();
  Label(const Label&) = delete;
  Label& operator=(const Label&) = delete;

  void SetCaption(std::u16string_view caption);
  void OnClick(std::function<void()> handler);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tesavor::platform
