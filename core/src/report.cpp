// The value message shown when the result is clicked: the value with its unit spelled out, or
// the error message.
#include "tesavor/report.h"

#include "tesavor/number_text.h"
#include "tesavor/platform/decimal_separator.h"

namespace tesavor {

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
