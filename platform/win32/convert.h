// The platform layer's plain values as Win32 takes and gives them: UTF-16 texts as wide
// strings (wchar_t is UTF-16 here) and colours as COLORREF.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "tesavor/platform/geometry.h"

namespace tesavor::platform::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }

inline std::wstring Wide(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

inline std::u16string_view Utf16(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

inline COLORREF ToColorRef(Rgb color) { return RGB(color.R, color.G, color.B); }

}  // namespace tesavor::platform::win32
