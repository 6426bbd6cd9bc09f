// A 32-bit float written for the result label, with either decimal separator.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "tesavor/core.h"

namespace tesavor {
namespace {

struct TextCase {
  float value;
  std::u16string_view period;  // with '.' as the separator
  std::u16string_view comma;   // with ','
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.value; }

class NumberTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTable, WritesSevenSignificantDigitsInPlainForm) {
  const TextCase& c = GetParam();
  EXPECT_EQ(NumberText(c.value, u'.'), c.period) << c.value;
  EXPECT_EQ(NumberText(c.value, u','), c.comma) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberTextTable,
    ::testing::Values(
        // whole values have no separator
        TextCase{100, u"100", u"100"}, TextCase{990, u"990", u"990"}, TextCase{0, u"0", u"0"},
        TextCase{-0.0f, u"0", u"0"}, TextCase{-5, u"-5", u"-5"}, TextCase{-1, u"-1", u"-1"},
        TextCase{1, u"1", u"1"},
        // the floats nearest short decimals come out short
        TextCase{4.7f, u"4.7", u"4,7"}, TextCase{0.47f, u"0.47", u"0,47"},
        TextCase{2.2f, u"2.2", u"2,2"}, TextCase{47.0f / 10, u"4.7", u"4,7"},
        TextCase{47.0f / 100, u"0.47", u"0,47"}, TextCase{0.01f, u"0.01", u"0,01"},
        TextCase{9.9f, u"9.9", u"9,9"}, TextCase{-0.5f, u"-0.5", u"-0,5"},
        // rounded to seven significant digits
        TextCase{1234567.8f, u"1234568", u"1234568"},
        TextCase{123.45678f, u"123.4568", u"123,4568"}, TextCase{9999999, u"9999999", u"9999999"},
        TextCase{0.0001f, u"0.0001", u"0,0001"},
        // exactly half way between two seven-digit texts: to the even last digit
        TextCase{1234567.5f, u"1234568", u"1234568"}, TextCase{1234568.5f, u"1234568", u"1234568"},
        // rounding up carries into a new leading digit, and so into plain form
        TextCase{0.000099999996f, u"0.0001", u"0,0001"}, TextCase{99999.99f, u"99999.99", u"99999,99"},
        // far outside what a code gives: exponent form
        TextCase{1e7f, u"1E+07", u"1E+07"}, TextCase{-2.5e9f, u"-2.5E+09", u"-2,5E+09"},
        TextCase{1.5e-5f, u"1.5E-05", u"1,5E-05"},
        TextCase{FLT_MAX, u"3.402823E+38", u"3,402823E+38"},
        TextCase{FLT_TRUE_MIN, u"1.401298E-45", u"1,401298E-45"}));

TEST(NumberText, NonFiniteValuesGiveSomeText) {
  // No entry makes these; writing them must still give a text and not fail.
  for (const float v :
       {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN()}) {
    const std::u16string text = NumberText(v, u',');
    EXPECT_FALSE(text.empty()) << v;
    EXPECT_LE(text.size(), kNumberTextCapacity) << v;
  }
}

TEST(NumberText, AnySeparatorUnitIsPutInAsIs) {
  EXPECT_EQ(NumberText(4.7f, u'\u066B'), u"4\u066B7");
  EXPECT_EQ(NumberText(100, u'\u066B'), u"100");
}

}  // namespace
}  // namespace tesavor
