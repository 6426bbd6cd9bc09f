// Conversions between entry text and numbers: the number a short text begins with, and a
// 32-bit float written for the result label and the value message.
#pragma once

#include <string>
#include <string_view>

namespace tesavor {

// The number the text begins with. Blanks (space, tab, line feed) are skipped wherever they
// stand; an optional sign, digits, an optional period and more digits follow. Reading stops at
// the first character that cannot continue the number. No digit at all reads as 0, and so does
// a text led by an ampersand. There is no exponent form.
double ReadNumber(std::u16string_view text);

// The value rounded to 7 significant digits, in plain notation with the given decimal
// separator where it has a fractional part, no grouping, no plus sign; zero is "0".
// Magnitudes from 1e7 up and below 1e-4 take exponent form ("1E+07").
std::u16string NumberText(float value, char16_t decimalSeparator);

// The same with the decimal separator of the user's locale, asked on every call.
std::u16string NumberText(float value);

// Writes NumberText(value, decimalSeparator) into out, which holds at least
// kNumberTextCapacity units, and gives the number of units written.
inline constexpr std::size_t kNumberTextCapacity = 24;
std::size_t WriteNumberText(float value, char16_t decimalSeparator, char16_t* out);

}  // namespace tesavor
