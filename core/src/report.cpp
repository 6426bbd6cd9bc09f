// The key filter and the value message shown when the result is clicked.
#include "tesavor/report.h"

#include "digits.h"
#include "tesavor/number_text.h"
#include "tesavor/platform/decimal_separator.h"

namespace tesavor {

std::int16_t AcceptKey(std::int16_t keyCode) {
  constexpr std::int16_t kBackspace = 8;
  if (keyCode == kBackspace) return keyCode;
  // Below 128 the ANSI code pages agree with ASCII, and no code page used for Czech has
  // another character that counts as a digit.
  if (keyCode >= 0 && IsDigit(static_cast<char16_t>(keyCode))) return keyCode;
  return 0;
}

ReportMessage ValueReport(const Reading& reading, char16_t decimalSeparator) {
  if (reading.Value >= 0) {
    std::u16string text = NumberText(reading.Value, decimalSeparator);
    text.append(reading.Unit).append(reading.UnitName);
    return ReportMessage{std::move(text), kStyleOk | kStyleIconInformation,
                         std::u16string(kValueTitle)};
  }
  return ReportMessage{reading.Unit, kStyleOk | kStyleIconWarning, std::u16string(kErrorTitle)};
}

ReportMessage ValueReport(const Reading& reading) {
  return ValueReport(reading, platform::DecimalSeparator());
}

}  // namespace tesavor
