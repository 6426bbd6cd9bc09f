// The number a short entry text begins with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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

// Exact decimal text of the point half way between a finite double, zero or above, and the
// next one up, by schoolbook arithmetic on decimal digits: (2m + 1) * 2^(e - 1) for m * 2^e.
std::u16string HalfWayText(double value) {
  int e = 0;
  std::frexp(value, &e);  // value = f * 2^e with f in [0.5, 1)
  const int binaryExponent = value == 0 ? DBL_MIN_EXP - DBL_MANT_DIG
                                        : std::max(e - DBL_MANT_DIG, DBL_MIN_EXP - DBL_MANT_DIG);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(value, -binaryExponent));
  std::vector<int> digits;  // most significant first, with `point` digits after the point
  for (std::uint64_t odd = 2 * mantissa + 1; odd; odd /= 10) digits.insert(digits.begin(), int(odd % 10));
  std::size_t point = 0;
  for (int k = binaryExponent - 1; k > 0; --k) {  // times two
    int carry = 0;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
      const int twice = *d * 2 + carry;
      *d = twice % 10;
      carry = twice / 10;
    }
    if (carry) digits.insert(digits.begin(), carry);
  }
  for (int k = binaryExponent - 1; k < 0; ++k) {  // halved: one more digit after the point
    digits.push_back(0);
    ++point;
    int rest = 0;
    for (int& d : digits) {
      const int current = rest * 10 + d;
      d = current / 2;
      rest = current % 2;
    }
  }
  std::u16string text;
  const std::size_t whole = digits.size() - point;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i == whole) text += i == 0 ? u"0." : u".";
    text += static_cast<char16_t>(u'0' + digits[i]);
  }
  return text;
}

// A decimal text with a period, so that further digits go after it.
std::u16string WithPoint(std::u16string text) {
  if (text.find(u'.') == std::u16string::npos) text += u'.';
  return text;
}

// A hair below a decimal text (no sign): one less in its last digit, then many nines.
std::u16string JustBelow(std::u16string text) {
  for (auto c = text.rbegin(); c != text.rend(); ++c) {
    if (*c == u'.') continue;
    if (*c != u'0') {
      --*c;
      break;
    }
    *c = u'9';
  }
  return WithPoint(text) + std::u16string(400, u'9');
}

bool EvenMantissa(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return (bits & 1) == 0;
}

// Where rounding is hard: exactly half way between two doubles, and a hair either side of it.
// The doubles come from both ends of the range, subnormals included, and at random between.
TEST(ReadNumber, RoundsToTheNearestDoubleTiesToEven) {
  std::vector<double> values = {0, DBL_TRUE_MIN, 2 * DBL_TRUE_MIN, DBL_MIN - DBL_TRUE_MIN, DBL_MIN,
                                0.1, 1, 1.25, 9007199254740992.0, 1e22, 1e23, DBL_MAX / 2,
                                std::nextafter(DBL_MAX, 0.0)};
  std::mt19937_64 random(20241226);  // fixed, so that a failure repeats
  while (values.size() < 60) {
    std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFu;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value) && value > 0 && value < DBL_MAX) values.push_back(value);
  }
  for (const double below : values) {
    const double above = std::nextafter(below, HUGE_VAL);
    const std::u16string half = HalfWayText(below);
    SCOPED_TRACE(::testing::PrintToString(below));
    EXPECT_EQ(ReadNumber(half), EvenMantissa(below) ? below : above);
    EXPECT_EQ(ReadNumber(WithPoint(half) + std::u16string(400, u'0') + u"1"), above);
    EXPECT_EQ(ReadNumber(JustBelow(half)), below);
    EXPECT_EQ(ReadNumber(u"-" + half), -ReadNumber(half));
  }
}

TEST(ReadNumber, TheEdgesOfTheDoubles) {
  // Half the smallest subnormal is a tie that goes to zero; 1.5 times it one that goes up.
  EXPECT_EQ(ReadNumber(HalfWayText(0)), 0);
  EXPECT_EQ(ReadNumber(HalfWayText(DBL_TRUE_MIN)), 2 * DBL_TRUE_MIN);
  // Half way above the largest double is a tie whose even side is infinity.
  const std::u16string top = HalfWayText(DBL_MAX);
  EXPECT_EQ(ReadNumber(top), HUGE_VAL);
  EXPECT_EQ(ReadNumber(JustBelow(top)), DBL_MAX);
  // 2^53 + 1 lies half way between 2^53 and 2^53 + 2: the even one is 2^53.
  EXPECT_EQ(ReadNumber(u"9007199254740993"), 9007199254740992.0);
  EXPECT_EQ(ReadNumber(u"9007199254740993.0000000000000000000001"), 9007199254740994.0);
  EXPECT_EQ(ReadNumber(u"0.1"), 0.1);
  EXPECT_EQ(ReadNumber(u"123456789012345678901234567890"), 123456789012345678901234567890.0);
  EXPECT_EQ(ReadNumber(u"0.000000000000000000000000000012345"), 1.2345e-29);
}

}  // namespace
}  // namespace tesavor
