// The number a short entry text begins with.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tesavor/core.h"

namespace tesavor {
namespace {

struct ReadCase {
  std::u16string_view text;
  double expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::u16string(c.text));
}

class ReadNumberTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTable, ReadsTheLeadingNumber) {
  EXPECT_EQ(ReadNumber(GetParam().text), GetParam().expected)
      << ::testing::PrintToString(std::u16string(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    EntryTexts, ReadNumberTable,
    ::testing::Values(
        // digits
        ReadCase{u"47", 47}, ReadCase{u"04", 4}, ReadCase{u"00", 0}, ReadCase{u"7", 7},
        ReadCase{u"99", 99},
        // no number at all
        ReadCase{u"", 0}, ReadCase{u"x", 0}, ReadCase{u"-", 0}, ReadCase{u"+", 0},
        ReadCase{u".", 0}, ReadCase{u" ", 0}, ReadCase{u",5", 0}, ReadCase{u"+-5", 0},
        ReadCase{u"--5", 0},
        // a digit then something that cannot continue it; no exponent form
        ReadCase{u"5x", 5}, ReadCase{u"5e", 5}, ReadCase{u"5E", 5}, ReadCase{u"1e3", 1},
        ReadCase{u"5,5", 5}, ReadCase{u"5-", 5}, ReadCase{u"1.5.5", 1.5},
        // sign and period
        ReadCase{u"-5", -5}, ReadCase{u"+5", 5}, ReadCase{u".5", 0.5}, ReadCase{u"5.", 5},
        ReadCase{u"-.5", -0.5}, ReadCase{u"1.25", 1.25},
        // blanks are left out wherever they stand
        ReadCase{u"5 ", 5}, ReadCase{u" 5", 5}, ReadCase{u"4 7", 47}, ReadCase{u"\t4\n7 ", 47},
        ReadCase{u"- 5", -5}, ReadCase{u" -5", -5}, ReadCase{u"1 . 5", 1.5},
        ReadCase{u"\r5", 0},  // a carriage return is no blank
        // a base prefix reads as 0
        ReadCase{u"&", 0}, ReadCase{u"&H", 0}, ReadCase{u"&1", 0}, ReadCase{u"&H1F", 0},
        // digits from other scripts are not digits
        ReadCase{u"\uFF14\uFF17", 0}, ReadCase{u"\u0664\u0667", 0}));

TEST(ReadNumber, MinusZeroStaysANumber) {
  // The entry "-0" reads as a zero; which zero does not matter to a caller that compares.
  EXPECT_EQ(ReadNumber(u"-0"), 0);
}

TEST(ReadNumber, LongTextsReadLikeShortOnes) {
  // Longer than the reader's stack buffer: the digits must still be read in full.
  const std::u16string zeros(100, u'0');
  EXPECT_EQ(ReadNumber(zeros + u"47"), 47);
  EXPECT_EQ(ReadNumber(std::u16string(10000, u' ') + u"7"), 7);
  EXPECT_EQ(ReadNumber(u"0." + zeros + u"5"), 5e-101);
  EXPECT_EQ(ReadNumber(u"1" + std::u16string(30, u'0')), 1e30);
}

TEST(ReadNumber, MagnitudesBeyondADoubleSaturate) {
  const std::u16string many(500, u'9');
  EXPECT_EQ(ReadNumber(many), HUGE_VAL);
  EXPECT_EQ(ReadNumber(u"-" + many), -HUGE_VAL);
  EXPECT_EQ(ReadNumber(u"0." + std::u16string(500, u'0') + u"1"), 0);
  EXPECT_EQ(ReadNumber(u"-0." + std::u16string(500, u'0') + u"1"), 0);
}

}  // namespace
}  // namespace tesavor
