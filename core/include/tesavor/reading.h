// What the code entry currently means: the Reading, its start value, and the decoder that
// turns the entry's whole text into a new Reading and the result label's caption.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tesavor {

struct Reading {
  float Value;            // the number shown, in Unit; -1 in the error state
  float MultiplierDigit;  // the third digit of the last full code
  std::u16string Unit;    // "pF", "nF" or "µF"; the error message in the error state
  std::u16string UnitName;  // the unit spelled out for the value message
};

inline constexpr std::u16string_view kWrongEntryMessage = u"Zadána chybná, nebo žádná hodnota";
inline constexpr std::u16string_view kNoValueCaption = u"---";

// The Reading the main window starts with, matching the start text "104".
Reading InitialReading();

// Decodes the entry's whole text into reading and gives the new caption; nothing for a text
// longer than three units, which leaves reading as it was. Two digits are plain picofarads,
// three are a code; anything shorter, or any character that is not a digit, is the error state.
std::optional<std::u16string> DecodeEntry(Reading& reading, std::u16string_view entryText,
                                          char16_t decimalSeparator);

// The same with the decimal separator of the user's locale.
std::optional<std::u16string> DecodeEntry(Reading& reading, std::u16string_view entryText);

}  // namespace tesavor
