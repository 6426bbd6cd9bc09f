// What counts as a digit everywhere in the core: the ten ASCII digits and nothing else.
#pragma once

#include <string_view>

namespace tesavor {

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

constexpr bool AllDigits(std::u16string_view text) {
  for (const char16_t c : text)
    if (!IsDigit(c)) return false;
  return true;
}

}  // namespace tesavor
