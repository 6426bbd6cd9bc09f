// Which character a key press carries, as the 16-bit code an entry's KeyPress reports.
#include "key_code.h"

#include <QKeyEvent>

namespace tesavor::platform::qt {

std::optional<std::int16_t> CharacterCode(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return std::nullopt;
    default:
      break;
  }
  // Ctrl with a letter gives its control code on every platform, whatever text the window
  // system attached (some give "\x16" for Ctrl+V, some nothing). AltGr, which some systems
  // report as Ctrl+Alt, types characters and is left to the text.
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier)) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::int16_t>(key - Qt::Key_A + 1);
    return std::nullopt;
  }
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  if (text.size() != 1) return kUnrepresentable;
  const char16_t unit = text.front().unicode();
  if (unit > 0x7FFF) return kUnrepresentable;
  return static_cast<std::int16_t>(unit);
}

}  // namespace tesavor::platform::qt
