// A single-line text entry with a length limit, reporting each typed character before it is
// applied and each change of its text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "tesavor/platform/geometry.h"

namespace tesavor::platform {

class Window;

struct EntrySettings {
  std::string_view Name;  // the control's name, for tests and tools
  TwipRect Bounds;
  std::u16string_view Text;
  int MaxLength;
  TextAlign Align;
  Rgb Background;
  Rgb Foreground;
  FontSettings Font;
  std::u16string_view AccessibleName;
};

class Entry {
 public:
  Entry(Window& parent, const EntrySettings& settings);
  ~Entry();
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

  // Puts the caret at the character position with nothing selected.
  void SetCaret(int position);
  // Gives the keyboard focus to the entry.
  void Focus();
  // What a screen reader reads after the entry's name and text, told to it at once when it
  // changes while the entry has the focus.
  void SetDescription(std::u16string_view description);

  // After every change of the text, by typing, deleting or pasting, with the whole text.
  void OnChange(std::function<void(std::u16string_view text)> handler);
  // For each typed character before it is applied: the handler gives the code to apply,
  // 0 to discard the keystroke. A character beyond the length limit is refused anyway.
  void OnKeyPress(std::function<std::int16_t(std::int16_t code)> handler);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tesavor::platform
