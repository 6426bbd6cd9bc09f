// The code decoder: the entry's whole text becomes the Reading and the label's caption.
#include "tesavor/reading.h"

#include <array>
#include <cstddef>

#include "digits.h"
#include "tesavor/number_text.h"
#include "tesavor/platform/decimal_separator.h"

namespace tesavor {
namespace {

constexpr std::u16string_view kPico = u"pF";
constexpr std::u16string_view kNano = u"nF";
constexpr std::u16string_view kMicro = u"\u00B5F";
constexpr std::u16string_view kPicoName = u"  (pikoFahradů)";
constexpr std::u16string_view kNanoName = u"  (nanoFahradů)";
constexpr std::u16string_view kMicroName = u"  (mikroFahradů)";

// One row per multiplier digit: the two significant digits are multiplied by Factor and
// divided by Divisor, in float arithmetic, to be expressed in Unit.
struct MultiplierRow {
  int Digit;
  float Factor;
  float Divisor;
  std::u16string_view Unit;
  std::u16string_view UnitName;
};

constexpr std::array<MultiplierRow, 10> kMultiplierTable{{
    {0, 1, 1, kPico, kPicoName},     // 0 to 99 pF
    {1, 10, 1, kPico, kPicoName},    // 0 to 990 pF
    {2, 1, 10, kNano, kNanoName},    // 0 to 9.9 nF
    {3, 1, 1, kNano, kNanoName},     // 0 to 99 nF
    {4, 10, 1, kNano, kNanoName},    // 0 to 990 nF
    {5, 1, 10, kMicro, kMicroName},  // 0 to 9.9 µF
    {6, 1, 1, kMicro, kMicroName},   // 0 to 99 µF
    {7, 10, 1, kMicro, kMicroName},  // 0 to 990 µF
    {8, 1, 100, kPico, kPicoName},   // 0 to 0.99 pF
    {9, 1, 10, kPico, kPicoName},    // 0 to 9.9 pF
}};

constexpr bool RowsInDigitOrder() {
  for (std::size_t i = 0; i < kMultiplierTable.size(); ++i)
    if (kMultiplierTable[i].Digit != static_cast<int>(i)) return false;
  return true;
}
static_assert(RowsInDigitOrder(), "the table is indexed by its multiplier digit");

// The caption: the number directly followed by the unit, built without a heap allocation
// for every caption a code can give.
std::u16string Caption(float value, std::u16string_view unit, char16_t decimalSeparator) {
  char16_t buffer[kNumberTextCapacity + 16];
  std::size_t length = WriteNumberText(value, decimalSeparator, buffer);
  for (const char16_t c : unit)
    if (length < std::size(buffer)) buffer[length++] = c;
  return std::u16string(buffer, length);
}

std::u16string ErrorState(Reading& reading) {
  reading.Value = -1;
  reading.Unit.assign(kWrongEntryMessage);
  return std::u16string(kNoValueCaption);
}

}  // namespace

Reading InitialReading() {
  return Reading{100, 4, std::u16string(kNano), std::u16string(kNanoName)};
}

std::optional<std::u16string> DecodeEntry(Reading& reading, std::u16string_view entryText,
                                          char16_t decimalSeparator) {
  const std::size_t length = entryText.size();
  if (length > 3) return std::nullopt;
  if (length < 2 || !AllDigits(entryText)) return ErrorState(reading);

  if (length == 3) {
    reading.Value = static_cast<float>(ReadNumber(entryText.substr(0, 2)));
    reading.MultiplierDigit = static_cast<float>(ReadNumber(entryText.substr(2, 1)));
    const MultiplierRow& row = kMultiplierTable[static_cast<std::size_t>(reading.MultiplierDigit)];
    reading.Value = reading.Value * row.Factor / row.Divisor;
    reading.Unit.assign(row.Unit);
    reading.UnitName.assign(row.UnitName);
  } else {
    reading.Value = static_cast<float>(ReadNumber(entryText));
    reading.Unit.assign(kPico);
    reading.UnitName.assign(kPicoName);
  }
  return Caption(reading.Value, reading.Unit, decimalSeparator);
}

std::optional<std::u16string> DecodeEntry(Reading& reading, std::u16string_view entryText) {
  return DecodeEntry(reading, entryText, platform::DecimalSeparator());
}

}  // namespace tesavor
