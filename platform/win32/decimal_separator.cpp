// The user's decimal separator on Windows, as set in the regional settings.
#include "tesavor/platform/decimal_separator.h"

#include <windows.h>

#include "decimal_separator_text.h"

namespace tesavor::platform {

namespace win32 {

char16_t SeparatorFromLocaleText(const wchar_t* text, int length) {
  if (length != 2) return u'.';  // the length counts the closing NUL: 2 is one character
  const wchar_t separator = text[0];
  if (separator >= 0xD800 && separator <= 0xDFFF) return u'.';
  WORD type = 0;
  const bool digit = (separator >= L'0' && separator <= L'9') ||
                     (GetStringTypeW(CT_CTYPE1, &separator, 1, &type) && (type & C1_DIGIT));
  return digit ? u'.' : static_cast<char16_t>(separator);
}

}  // namespace win32

char16_t DecimalSeparator() {
  wchar_t text[8] = {};
  return win32::SeparatorFromLocaleText(
      text, GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 8));
}

}  // namespace tesavor::platform
