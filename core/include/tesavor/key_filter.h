// Which typed characters reach the entry: backspace and the ten digits, nothing else.
#pragma once

#include <cstdint>

namespace tesavor {

// The code to let through for a typed character: backspace and the ten digits pass unchanged,
// every other code becomes 0, which discards the keystroke.
std::int16_t AcceptKey(std::int16_t keyCode);

}  // namespace tesavor
