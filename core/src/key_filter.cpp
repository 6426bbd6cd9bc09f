// Lets backspace and the ten digits through and turns every other key code into 0.
#include "tesavor/key_filter.h"

#include "digits.h"

namespace tesavor {

std::int16_t AcceptKey(std::int16_t keyCode) {
  constexpr std::int16_t kBackspace = 8;
  if (keyCode == kBackspace) return keyCode;
  // Below 128 the ANSI code pages agree with ASCII, and no code page used for Czech has
  // another character that counts as a digit.
  if (keyCode >= 0 && IsDigit(static_cast<char16_t>(keyCode))) return keyCode;
  return 0;
}

}  // namespace tesavor
