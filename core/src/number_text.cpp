// Writes a float as the label shows it: seven significant digits and the given separator.
#include "tesavor/number_text.h"

#include <cmath>
#include <string>

#include "float_digits.h"
#include "tesavor/platform/decimal_separator.h"

namespace tesavor {

std::size_t WriteNumberText(float value, char16_t decimalSeparator, char16_t* out) {
  if (value == 0) {  // also -0, which must not show its sign
    out[0] = u'0';
    return 1;
  }
  std::size_t length = 0;
  auto put = [&](char16_t c) { out[length++] = c; };
  if (!std::isfinite(value)) {
    if (std::signbit(value)) put(u'-');
    for (const char16_t c : std::isnan(value) ? std::u16string_view(u"nan") : u"inf") put(c);
    return length;
  }

  // Seven significant digits, written as printf's %.7G would: plain notation for decimal
  // exponents from -4 to 6, exponent form with at least two exponent digits beyond.
  constexpr int kSignificant = 7;
  const FloatDigits digits = RoundedDigits(value, kSignificant);
  const auto digit = [&](int i) { return i < digits.Count ? char16_t(digits.Digits[i]) : u'0'; };
  if (digits.Negative) put(u'-');
  const int e = digits.Exponent;
  if (e >= -4 && e < kSignificant) {
    if (e < 0) {
      put(u'0');
      put(decimalSeparator);
      for (int i = -1; i > e; --i) put(u'0');
      for (int i = 0; i < digits.Count; ++i) put(digit(i));
    } else {
      for (int i = 0; i <= e; ++i) put(digit(i));
      if (digits.Count > e + 1) {
        put(decimalSeparator);
        for (int i = e + 1; i < digits.Count; ++i) put(digit(i));
      }
    }
  } else {
    put(digit(0));
    if (digits.Count > 1) {
      put(decimalSeparator);
      for (int i = 1; i < digits.Count; ++i) put(digit(i));
    }
    put(u'E');
    put(e < 0 ? u'-' : u'+');
    const int magnitude = e < 0 ? -e : e;
    if (magnitude >= 100) put(static_cast<char16_t>(u'0' + magnitude / 100));
    put(static_cast<char16_t>(u'0' + magnitude / 10 % 10));
    put(static_cast<char16_t>(u'0' + magnitude % 10));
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
