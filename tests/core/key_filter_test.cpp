// The key filter: which typed characters reach the entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>

#include "tesavor/core.h"

namespace tesavor {
namespace {

TEST(AcceptKey, OnlyBackspaceAndTheTenDigitsPass) {
  int passed = 0;
  for (int code = std::numeric_limits<std::int16_t>::min();
       code <= std::numeric_limits<std::int16_t>::max(); ++code) {
    const auto key = static_cast<std::int16_t>(code);
    const bool passes = code == 8 || (code >= '0' && code <= '9');
    ASSERT_EQ(AcceptKey(key), passes ? key : 0) << "key code " << code;
    passed += passes;
  }
  EXPECT_EQ(passed, 11);
}

TEST(AcceptKey, KeysTheEntryMeetsAreDiscarded) {
  // Letters, blank, period, comma, minus, Enter, Escape, Ctrl+C, Ctrl+V, Ctrl+X, delete, the
  // micro sign, and the digits of other scripts (as their UTF-16 units, taken as signed).
  for (const int code :
       std::initializer_list<int>{'a', 'Z', ' ', '.', ',', '-', '+', 13, 27, 3, 22, 24, 127, 0xB5,
                                  0x0660, 0x0664, 0xFF10 - 0x10000, 0xFF19 - 0x10000, -1})
    EXPECT_EQ(AcceptKey(static_cast<std::int16_t>(code)), 0) << "key code " << code;
}

}  // namespace
}  // namespace tesavor
