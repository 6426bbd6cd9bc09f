// Our UTF-16 texts as the wide strings Win32 takes and gives (wchar_t is UTF-16 here).
#pragma once

#include <string>
#include <string_view>

namespace tesavor::platform::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }

inline std::wstring Wide(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

inline std::u16string_view Utf16(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

}  // namespace tesavor::platform::win32
