// The locale's decimal separator on POSIX systems, taken from LC_ALL, LC_NUMERIC or LANG.
#include "tesavor/platform/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>

namespace tesavor::platform {
namespace {

char16_t DecodeUtf8Separator(const char* text) {
  if (text == nullptr || text[0] == '\0') return u'.';
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  if (s[0] < 0x80) return s[1] == 0 ? char16_t(s[0]) : u'.';
  // A two- or three-byte sequence that makes one character of the basic plane.
  if ((s[0] & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80 && s[2] == 0)
    return char16_t(((s[0] & 0x1F) << 6) | (s[1] & 0x3F));
  if ((s[0] & 0xF0) == 0xE0 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80 && s[3] == 0)
    return char16_t(((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
  return u'.';
}

char16_t QueryLocale() {
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
  if (numeric == locale_t(0)) return u'.';
  const char16_t separator = DecodeUtf8Separator(nl_langinfo_l(RADIXCHAR, numeric));
  freelocale(numeric);
  return separator;
}

// The environment that picks the numeric locale, as it was at the last query. The locale is
// loaded again only when one of these variables changes, so asking on every keystroke is cheap.
struct Remembered {
  static constexpr std::size_t kRoom = 96;
  char Values[3][kRoom] = {};
  bool Present[3] = {};
  bool Valid = false;
  char16_t Separator = u'.';

  bool Matches(const char* const (&now)[3]) const {
    if (!Valid) return false;
    for (int i = 0; i < 3; ++i) {
      if ((now[i] != nullptr) != Present[i]) return false;
      if (now[i] != nullptr && std::strcmp(now[i], Values[i]) != 0) return false;
    }
    return true;
  }

  void Store(const char* const (&now)[3], char16_t separator) {
    Valid = true;
    Separator = separator;
    for (int i = 0; i < 3; ++i) {
      Present[i] = now[i] != nullptr;
      if (now[i] == nullptr) continue;
      if (std::strlen(now[i]) >= kRoom) {
        Valid = false;  // too long to remember: ask again next time
        return;
      }
      std::strcpy(Values[i], now[i]);
    }
  }
};

}  // namespace

char16_t DecimalSeparator() {
  thread_local Remembered remembered;
  const char* const now[3] = {std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"),
                              std::getenv("LANG")};
  if (!remembered.Matches(now)) remembered.Store(now, QueryLocale());
  return remembered.Separator;
}

}  // namespace tesavor::platform
