// The locale suite's fixture: the separator the locale under test must give, named by the
// runner in TESAVOR_EXPECTED_SEPARATOR, and the texts written with it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tesavor {

class UserLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* expected = std::getenv("TESAVOR_EXPECTED_SEPARATOR");
    if (expected == nullptr || expected[0] == '\0' || expected[1] != '\0')
      FAIL() << "run through ctest or tests/win32/run, which name the locale's separator";
    separator_ = static_cast<char16_t>(expected[0]);
  }
  std::u16string WithSeparator(std::u16string text) const {
    for (char16_t& c : text)
      if (c == u'.') c = separator_;
    return text;
  }
  char16_t separator_ = u'?';
};

}  // namespace tesavor
