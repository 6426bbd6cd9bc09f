// Which character a key press carries, as the 16-bit code an entry's KeyPress reports.
#pragma once

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace tesavor::platform::qt {

// The code stands for a character the 16-bit code cannot hold (beyond U+7FFF or outside the
// basic plane): a question mark, as a conversion to an 8-bit code page gives.
inline constexpr std::int16_t kUnrepresentable = u'?';

// The character code of a key press: Backspace 8, Enter 13, Escape 27, Ctrl with a letter its
// control code (Ctrl+C 3, Ctrl+V 22, Ctrl+X 24), otherwise the typed character. None for keys
// that move or edit without a character (arrows, Home, End, Delete, Shift+Insert, Ctrl with
// another key) and for Tab, which moves the focus.
std::optional<std::int16_t> CharacterCode(const QKeyEvent& event);

}  // namespace tesavor::platform::qt
