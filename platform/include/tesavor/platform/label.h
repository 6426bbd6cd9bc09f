// A label with a transparent background: a caption, its colour and font, a click report, and
// how it is known to the keyboard and to screen readers (plain text or a link, its name, news).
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

// What the label is to the keyboard and to assistive technology.
enum class LabelRole {
  Text,  // shown text only: no keyboard focus
  Link,  // a link: a tab stop with the link role; Enter and space act as a click, once a press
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
  LabelRole Role = LabelRole::Text;
  // What a screen reader calls the label. Empty: the caption is the name. Otherwise the name
  // read is this, ": " and the caption ("Hodnota kondenzátoru: 47nF"), kept up to date with it.
  std::u16string_view AccessibleName;
};

class Label {
 public:
  Label(Window& parent, const LabelSettings& settings);
  ~Label();
  Label(const Label&) = delete;
  Label& operator=(const Label&) = delete;

  void SetCaption(std::u16string_view caption);
  // Has screen readers say message now as news from this label, without moving the focus
  // (a live region's change): for a result that changes while the user types elsewhere.
  void Announce(std::u16string_view message);
  void OnClick(std::function<void()> handler);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tesavor::platform
