// The double nearest to a decimal number of any length, worked out exactly (ties to even).
#pragma once

#include <cstdint>

namespace tesavor {

// The most significant digits the exact reader keeps: a number with more has every further
// digit folded into one sticky digit, which cannot change the nearest double, as the half-way
// points between two doubles have at most 767 significant digits.
inline constexpr int kMaxExactDigits = 800;

// digits (count ASCII digits, 1 <= count <= kMaxExactDigits + 1, the first not '0') times
// 10^exponent, rounded to the nearest double; beyond the doubles it is infinity or zero.
double NearestDouble(const char* digits, int count, std::int64_t exponent);

}  // namespace tesavor
