// Every core function takes any text or number without failing: pasted junk, NUL, lone
// surrogates, texts far longer than the entry allows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tesavor/core.h"

namespace tesavor {
namespace {

// Units that mean something to one of the readers, and some that mean nothing.
constexpr char16_t kAlphabet[] = {u'\0', u'0',      u'4',   u'9',   u'.',   u',',  u'-',
                                  u'+',  u' ',      u'\t',  u'\n',  u'&',   u'H',  u'e',
                                  u'x',  u'\u00B5', 0xD800, 0xDC00, 0xFFFF, 0xFF14};

bool AllAsciiDigits(std::u16string_view text) {
  for (const char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Checks one text against every function that takes a text, from a reading in either state.
void CheckText(std::u16string_view text) {
  SCOPED_TRACE(::testing::PrintToString(std::u16string(text)));
  double number = 0;
  ASSERT_NO_THROW(number = ReadNumber(text));
  EXPECT_FALSE(std::isnan(number));

  for (Reading start : {InitialReading(), Reading{-1, 2, u"x", u"y"}}) {
    Reading reading = start;
    std::optional<std::u16string> caption;
    ASSERT_NO_THROW(caption = DecodeEntry(reading, text, u','));
    if (text.size() > 3) {
      EXPECT_EQ(caption, std::nullopt);
      EXPECT_EQ(reading.Value, start.Value);
      EXPECT_EQ(reading.Unit, start.Unit);
      continue;
    }
    ASSERT_TRUE(caption.has_value());
    const bool code = text.size() >= 2 && AllAsciiDigits(text);
    EXPECT_EQ(*caption == u"---", !code);
    EXPECT_EQ(reading.Value == -1, !code);
    EXPECT_TRUE(reading.Value == -1 || reading.Value >= 0) << reading.Value;
    ReportMessage report;
    ASSERT_NO_THROW(report = ValueReport(reading, u','));
    EXPECT_EQ(report.Style, code ? 0x40 : 0x30);
  }
}

TEST(AnyInput, EveryShortTextOverAnAwkwardAlphabet) {
  std::u16string text;
  CheckText(text);
  for (const char16_t a : kAlphabet) {
    CheckText(std::u16string{a});
    for (const char16_t b : kAlphabet) {
      CheckText(std::u16string{a, b});
      for (const char16_t c : kAlphabet) CheckText(std::u16string{a, b, c});
    }
  }
}

TEST(AnyInput, RandomTextsOfAnyLength) {
  std::mt19937 random(20240101);  // fixed, so that a failure repeats
  std::uniform_int_distribution<int> length(0, 300);
  std::uniform_int_distribution<int> pick(0, std::size(kAlphabet) - 1);
  std::uniform_int_distribution<int> unit(0, 0xFFFF);
  for (int i = 0; i < 3000; ++i) {
    std::u16string text(length(random), u'\0');
    for (char16_t& c : text)
      c = i % 2 ? kAlphabet[pick(random)] : static_cast<char16_t>(unit(random));
    CheckText(text);
  }
}

TEST(AnyInput, AMillionUnitText) {
  const std::u16string digits(1000000, u'5');
  EXPECT_EQ(ReadNumber(digits), HUGE_VAL);
  EXPECT_EQ(ReadNumber(std::u16string(1000000, u' ')), 0);
  Reading reading = InitialReading();
  EXPECT_EQ(DecodeEntry(reading, digits, u'.'), std::nullopt);
}

// The number a text written by NumberText stands for, read back as a double.
double ReadBack(const std::u16string& text) {
  std::string narrow;
  for (const char16_t c : text) narrow.push_back(c == u',' ? '.' : static_cast<char>(c));
  return std::strtod(narrow.c_str(), nullptr);  // the test program keeps the C locale
}

TEST(AnyInput, EveryKindOfFloatIsWrittenWithinSevenDigits) {
  // Random bit patterns: normals, subnormals, infinities and NaNs of both signs.
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    const std::uint32_t bits = static_cast<std::uint32_t>(random());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    std::u16string text;
    ASSERT_NO_THROW(text = NumberText(value, u','));
    ASSERT_FALSE(text.empty());
    ASSERT_LE(text.size(), kNumberTextCapacity);
    if (std::isfinite(value)) {
      const double back = ReadBack(text);
      ASSERT_LE(std::fabs(back - value), 5.0000001e-7 * std::fabs(value))
          << value << " written as " << ::testing::PrintToString(text);
    }
    Reading reading{value, 0, u"pF", u"  (pikoFahradů)"};
    ASSERT_NO_THROW(ValueReport(reading, u'.'));
  }
}

}  // namespace
}  // namespace tesavor
