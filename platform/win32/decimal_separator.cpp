// The user's decimal separator on Windows, as set in the regional settings.
#include "tesavor/platform/decimal_separator.h"

#include <windows.h>

namespace tesavor::platform {

char16_t DecimalSeparator() {
  wchar_t text[8] = {};
  const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 8);
  // The length counts the closing NUL: 2 is exactly one character.
  if (length != 2) return u'.';
  return static_cast<char16_t>(text[0]);
}

}  // namespace tesavor::platform
