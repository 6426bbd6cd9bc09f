// Reads the number a short text begins with, exactly and without the C library's locale.
#include <cfloat>
#include <cstdint>

#include "digits.h"
#include "nearest_double.h"
#include "tesavor/number_text.h"

namespace tesavor {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// The number's significant digits (leading zeros left out) and the power of ten they are
// multiplied by; past kMaxExactDigits digits only whether a further one is not zero counts.
struct DecimalNumber {
  char Digits[kMaxExactDigits + 1];
  int Count = 0;
  std::int64_t Exponent = 0;
  bool Negative = false;
  bool AnyDigit = false;
};

// Blanks are left out wherever they stand; a sign, digits, one period and digits follow.
DecimalNumber Collect(std::u16string_view text) {
  DecimalNumber number;
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) number.Negative = text[i++] == u'-';
  bool seenPoint = false;
  bool nonZeroBeyond = false;
  std::int64_t droppedDigits = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsBlank(c)) continue;
    if (c == u'.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (!IsDigit(c)) break;
    number.AnyDigit = true;
    if (seenPoint) --number.Exponent;
    if (number.Count == 0 && c == u'0') continue;
    if (number.Count < kMaxExactDigits) {
      number.Digits[number.Count++] = static_cast<char>(c);
    } else {
      ++droppedDigits;
      nonZeroBeyond |= c != u'0';
    }
  }
  number.Exponent += droppedDigits;
  if (nonZeroBeyond) {  // stands for all of them: the number lies just above the kept digits
    number.Digits[number.Count++] = '1';
    --number.Exponent;
  }
  while (number.Count > 0 && number.Digits[number.Count - 1] == '0') {
    --number.Count;
    ++number.Exponent;
  }
  return number;
}

// Powers of ten a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Where the digits and the power of ten are both exact doubles, one multiplication or
// division rounds once and gives the nearest double. That holds only where the floating
// point unit rounds to double precision; the x87 first rounds to 64 bits and would round
// twice, so there only whole numbers below 2^53 are taken here.
bool TryExactShortcut(const DecimalNumber& number, double& result) {
  constexpr std::uint64_t kExactWhole = std::uint64_t{1} << 53;
  if (number.Count > 19) return false;
  std::uint64_t whole = 0;
  for (int i = 0; i < number.Count; ++i) whole = whole * 10 + static_cast<std::uint64_t>(number.Digits[i] - '0');
  if (whole > kExactWhole) return false;
  const std::int64_t e = number.Exponent;
  if (e >= 0 && e <= 22) {
    std::uint64_t scaled = whole;
    for (std::int64_t k = 0; k < e && scaled <= kExactWhole; ++k) scaled *= 10;
    if (scaled <= kExactWhole) {
      result = static_cast<double>(scaled);
      return true;
    }
  }
  if (FLT_EVAL_METHOD != 0 || e < -22 || e > 22) return false;
  result = e >= 0 ? static_cast<double>(whole) * kExactPowers[e]
                  : static_cast<double>(whole) / kExactPowers[-e];
  return true;
}

}  // namespace

double ReadNumber(std::u16string_view text) {
  if (!text.empty() && text.front() == u'&') return 0;  // a base prefix, not a number

  // What the entry holds nearly always: a few plain digits, exact in a double as they stand.
  if (!text.empty() && text.size() <= 15 && AllDigits(text)) {
    std::int64_t whole = 0;
    for (const char16_t c : text) whole = whole * 10 + (c - u'0');
    return static_cast<double>(whole);
  }

  const DecimalNumber number = Collect(text);
  if (!number.AnyDigit) return 0;
  double magnitude = 0;
  if (number.Count > 0 && !TryExactShortcut(number, magnitude))
    magnitude = NearestDouble(number.Digits, number.Count, number.Exponent);
  return number.Negative ? -magnitude : magnitude;
}

}  // namespace tesavor
