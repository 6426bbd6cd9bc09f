// Lets the tests compare whole Readings and print them readably when they differ.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "tesavor/core.h"

namespace tesavor {

inline bool operator==(const Reading& a, const Reading& b) {
  // Bit-for-bit on the floats, so that -0 and 0 or two NaNs are told apart as stored.
  return std::memcmp(&a.Value, &b.Value, sizeof a.Value) == 0 &&
         std::memcmp(&a.MultiplierDigit, &b.MultiplierDigit, sizeof a.MultiplierDigit) == 0 &&
         a.Unit == b.Unit && a.UnitName == b.UnitName;
}

inline void PrintTo(const Reading& r, std::ostream* os) {
  *os << "{Value " << r.Value << ", MultiplierDigit " << r.MultiplierDigit << ", Unit "
      << ::testing::PrintToString(r.Unit) << ", UnitName " << ::testing::PrintToString(r.UnitName)
      << "}";
}

}  // namespace tesavor
