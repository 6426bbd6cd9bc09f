// Every code the keyboard can make, against the exact decimal worked out in whole numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tesavor/core.h"

namespace tesavor {
namespace {

// What a code means, in hundredths of the unit so that whole-number arithmetic is exact.
struct Exact {
  long hundredths;
  std::u16string unit;
  std::u16string unitName;
};

Exact ExactValue(int significant, int multiplierDigit) {
  // The code is significant x 10^power pF, digits 8 and 9 standing for 10^-2 and 10^-1; it is
  // written in nF from 10^2 pF and in µF from 10^5 pF up.
  const int power = multiplierDigit <= 7 ? multiplierDigit : multiplierDigit - 10;
  const int unitPower = power >= 5 ? 6 : power >= 2 ? 3 : 0;
  long h = significant;
  for (int i = 0; i < power - unitPower + 2; ++i) h *= 10;  // never negative: 0 to 3
  if (unitPower == 6) return {h, u"\u00B5F", u"  (mikroFahradů)"};
  if (unitPower == 3) return {h, u"nF", u"  (nanoFahradů)"};
  return {h, u"pF", u"  (pikoFahradů)"};
}

// Hundredths as the shortest exact decimal: "470", "4.7", "0.47".
std::u16string DecimalText(long hundredths, char16_t separator) {
  std::u16string text;
  for (const char c : std::to_string(hundredths / 100)) text.push_back(static_cast<char16_t>(c));
  const long cents = hundredths % 100;
  if (cents != 0) {
    text.push_back(separator);
    text.push_back(static_cast<char16_t>(u'0' + cents / 10));
    if (cents % 10 != 0) text.push_back(static_cast<char16_t>(u'0' + cents % 10));
  }
  return text;
}

// The float nearest the exact decimal, which is what the decoder must store.
float NearestFloat(long hundredths) {
  const std::string text = std::to_string(hundredths) + "e-2";
  return std::strtof(text.c_str(), nullptr);  // no decimal point: read alike in every locale
}

std::u16string CodeText(std::initializer_list<int> digits) {
  std::u16string text;
  for (const int d : digits) text.push_back(static_cast<char16_t>(u'0' + d));
  return text;
}

class EveryCode : public ::testing::TestWithParam<char16_t> {};

TEST_P(EveryCode, ThreeDigitCodesGiveTheExactDecimal) {
  const char16_t separator = GetParam();
  Reading reading = InitialReading();  // one reading for the whole walk, as in the window
  for (int d1 = 0; d1 <= 9; ++d1) {
    for (int d2 = 0; d2 <= 9; ++d2) {
      for (int m = 0; m <= 9; ++m) {
        const std::u16string code = CodeText({d1, d2, m});
        const Exact exact = ExactValue(10 * d1 + d2, m);
        const std::optional<std::u16string> caption = DecodeEntry(reading, code, separator);
        SCOPED_TRACE(::testing::PrintToString(code));
        ASSERT_TRUE(caption.has_value());
        EXPECT_EQ(*caption, DecimalText(exact.hundredths, separator) + exact.unit);
        EXPECT_EQ(reading.Value, NearestFloat(exact.hundredths));
        EXPECT_EQ(reading.MultiplierDigit, m);
        EXPECT_EQ(reading.Unit, exact.unit);
        EXPECT_EQ(reading.UnitName, exact.unitName);
        // The click on the label reports what the label shows.
        const ReportMessage report = ValueReport(reading, separator);
        EXPECT_EQ(report.Text, *caption + exact.unitName);
        EXPECT_EQ(report.Style, kStyleIconInformation);
      }
    }
  }
}

TEST_P(EveryCode, TwoDigitTextsArePlainPicofarads) {
  const char16_t separator = GetParam();
  Reading reading = InitialReading();
  for (int n = 0; n <= 99; ++n) {
    const std::u16string text = CodeText({n / 10, n % 10});
    SCOPED_TRACE(::testing::PrintToString(text));
    ASSERT_EQ(DecodeEntry(reading, text, separator), DecimalText(100L * n, separator) + u"pF");
    EXPECT_EQ(reading.Value, n);
    EXPECT_EQ(reading.MultiplierDigit, 4);  // the start text's digit, never touched since
    EXPECT_EQ(reading.UnitName, u"  (pikoFahradů)");
    EXPECT_EQ(ValueReport(reading, separator).Text,
              DecimalText(100L * n, separator) + u"pF  (pikoFahradů)");
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, EveryCode, ::testing::Values(u'.', u','),
                         [](const auto& info) {
                           return std::string(info.param == u'.' ? "Period" : "Comma");
                         });

}  // namespace
}  // namespace tesavor
