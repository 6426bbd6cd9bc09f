// Reading the number a short text begins with, and writing a float as the label shows it.
#include "tesavor/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "digits.h"
#include "tesavor/platform/decimal_separator.h"

namespace tesavor {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// Collects the number's characters (blanks left out) into a narrow buffer that from_chars
// can read; the buffer is on the stack for every text the entry can hold.
template <typename Sink>
bool CollectNumber(std::u16string_view text, Sink&& put) {
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') put('-');
    ++i;
  }
  bool anyDigit = false;
  bool seenPoint = false;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsBlank(c)) continue;
    if (IsDigit(c)) {
      put(static_cast<char>(c));
      anyDigit = true;
    } else if (c == u'.' && !seenPoint) {
      put('.');
      seenPoint = true;
    } else {
      break;
    }
  }
  return anyDigit;
}

double ParseCollected(const char* first, const char* last) {
  double value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    // Only a text of hundreds of digits gets here: its magnitude exceeds a double.
    const bool negative = first != last && *first == '-';
    bool tiny = true;  // all digits before the point are zeros
    for (const char* p = negative ? first + 1 : first; p != last && *p != '.'; ++p)
      if (*p != '0') tiny = false;
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -HUGE_VAL : HUGE_VAL;
  }
  (void)end;
  return value;
}

}  // namespace

double ReadNumber(std::u16string_view text) {
  if (!text.empty() && text.front() == u'&') return 0;  // a base prefix, not a number

  // What the entry holds nearly always: a few plain digits. Up to 15 of them are exact in a
  // double, and summing them directly is several times quicker than the general reader.
  if (!text.empty() && text.size() <= 15 && AllDigits(text)) {
    std::int64_t whole = 0;
    for (const char16_t c : text) whole = whole * 10 + (c - u'0');
    return static_cast<double>(whole);
  }

  char small[64];
  std::size_t used = 0;
  std::string large;  // only for texts too long for the stack buffer
  const bool anyDigit = CollectNumber(text, [&](char c) {
    if (used < sizeof small) {
      small[used++] = c;
    } else {
      if (large.empty()) large.assign(small, used);
      large.push_back(c);
    }
  });
  if (!anyDigit) return 0;
  if (large.empty()) return ParseCollected(small, small + used);
  return ParseCollected(large.data(), large.data() + large.size());
}

std::size_t WriteNumberText(float value, char16_t decimalSeparator, char16_t* out) {
  if (value == 0) {  // also -0, which must not show its sign
    out[0] = u'0';
    return 1;
  }
  char narrow[kNumberTextCapacity];
  const auto result =
      std::to_chars(narrow, narrow + sizeof narrow, value, std::chars_format::general, 7);
  // Seven significant digits in general form always fit; the check keeps a wrong bound safe.
  const std::size_t length = result.ec == std::errc{} ? result.ptr - narrow : 0;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = narrow[i];
    out[i] = c == '.' ? decimalSeparator : c == 'e' ? u'E' : static_cast<char16_t>(c);
  }
  return length;
}

std::u16string NumberText(float value, char16_t decimalSeparator) {
  char16_t buffer[kNumberTextCapacity];
  return std::u16string(buffer, WriteNumberText(value, decimalSeparator, buffer));
}

std::u16string NumberText(float value) {
  return NumberText(value, platform::DecimalSeparator());
}

}  // namespace tesavor
