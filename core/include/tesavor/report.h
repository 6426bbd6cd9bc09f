// What the message box says when the result is clicked.
#pragma once

#include <cstdint>
#include <string>

#include "tesavor/reading.h"

namespace tesavor {

// Message box styles with the values Windows gives them (a button set plus at most one icon).
inline constexpr std::int32_t kStyleOk = 0x00;
inline constexpr std::int32_t kStyleIconWarning = 0x30;
inline constexpr std::int32_t kStyleIconInformation = 0x40;

struct ReportMessage {
  std::u16string Text;
  std::int32_t Style;
  std::u16string Title;  // empty: the application's title
};

inline constexpr std::u16string_view kValueTitle = u"Hodnota kondenzátoru je :";
inline constexpr std::u16string_view kErrorTitle = u"Chyba";

// The value with its unit spelled out, or the error message when the value is negative.
ReportMessage ValueReport(const Reading& reading, char16_t decimalSeparator);
ReportMessage ValueReport(const Reading& reading);

}  // namespace tesavor
