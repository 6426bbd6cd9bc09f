// Reading the number a short text begins with, and writing a float as the label shows it.
#include "tesavor/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "digits.h"
#include "float_digits.h"
#include "tesavor/platform/decimal_separator.h"

namespace tesavor {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// Collects the number's digits (blanks and the period left out) into a narrow buffer, then
// the count of digits after the period as a decimal exponent ("1.25" gives "125e-2"): strtod
// reads that form alike in every C library and locale, as no decimal point is in it.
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
  std::size_t fractionDigits = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsBlank(c)) continue;
    if (IsDigit(c)) {
      put(static_cast<char>(c));
      anyDigit = true;
      if (seenPoint) ++fractionDigits;
    } else if (c == u'.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (fractionDigits) {
    char exponent[24];
    std::size_t used = 0;
    for (std::size_t n = fractionDigits; n; n /= 10) exponent[used++] = static_cast<char>('0' + n % 10);
    put('e');
    put('-');
    while (used) put(exponent[--used]);
  }
  return anyDigit;
}

// Reads the collected text; a magnitude beyond a double saturates to infinity or zero.
double ParseCollected(const char* text) { return std::strtod(text, nullptr); }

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
    if (used + 1 < sizeof small) {  // room left for the terminating zero
      small[used++] = c;
    } else {
      if (large.empty()) large.assign(small, used);
      large.push_back(c);
    }
  });
  if (!anyDigit) return 0;
  if (large.empty()) {
    small[used] = '\0';
    return ParseCollected(small);
  }
  return ParseCollected(large.c_str());
}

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
