// The decimal digits of a 32-bit float, taken from its exact value and rounded to nearest
// (ties to even) at a given number of significant digits, the same on every build.
#pragma once

namespace tesavor {

inline constexpr int kMaxSignificantDigits = 9;

// value = 0.D1D2...Dn x 10^(Exponent+1), i.e. D1.D2...Dn x 10^Exponent, for a finite value
// other than zero. Digits holds n ASCII digits, at least one, without trailing zeros.
struct FloatDigits {
  char Digits[kMaxSignificantDigits];
  int Count;
  int Exponent;
  bool Negative;
};

// For a finite, non-zero value and 1 <= significant <= kMaxSignificantDigits.
FloatDigits RoundedDigits(float value, int significant);

}  // namespace tesavor
