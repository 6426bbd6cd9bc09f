// The overloads that ask the user's locale, on every system. ctest (or, for the Windows build,
// the wine script) runs this suite once per locale.
#include <clocale>
#include <optional>
#include <string>

#include "tesavor/core.h"
#include "tesavor/platform/decimal_separator.h"
#include "user_locale.h"

namespace tesavor {
namespace {

TEST_F(UserLocale, GivesTheLocaleSeparator) { EXPECT_EQ(platform::DecimalSeparator(), separator_); }

TEST_F(UserLocale, NumberTextUsesIt) {
  EXPECT_EQ(NumberText(4.7f), WithSeparator(u"4.7"));
  EXPECT_EQ(NumberText(0.47f), WithSeparator(u"0.47"));
  EXPECT_EQ(NumberText(100), u"100");
}

TEST_F(UserLocale, DecodeEntryUsesIt) {
  Reading reading = InitialReading();
  EXPECT_EQ(DecodeEntry(reading, u"475"), WithSeparator(u"4.7\u00B5F"));
  EXPECT_EQ(DecodeEntry(reading, u"998"), WithSeparator(u"0.99pF"));
  EXPECT_EQ(DecodeEntry(reading, u"47"), u"47pF");
  EXPECT_EQ(DecodeEntry(reading, u"4"), u"---");
  EXPECT_EQ(DecodeEntry(reading, u"4444"), std::nullopt);
}

TEST_F(UserLocale, ValueReportUsesIt) {
  Reading reading = InitialReading();
  EXPECT_EQ(ValueReport(reading).Text, u"100nF  (nanoFahradů)");
  DecodeEntry(reading, u"222");
  EXPECT_EQ(ValueReport(reading).Text, WithSeparator(u"2.2nF  (nanoFahradů)"));
}

// The C library's own locale, taken from the environment as a toolkit takes it at start, must
// change nothing: not the numbers read, not the captions, and a locale without a decimal
// point (where the C library's own number reader aborts) must not stop them.
TEST_F(UserLocale, TheProcessLocaleChangesNoNumber) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "the locale under test is not installed";
  EXPECT_EQ(ReadNumber(u"1.25"), 1.25);
  EXPECT_EQ(ReadNumber(u"-0.1"), -0.1);
  EXPECT_EQ(ReadNumber(u"3.14159265358979323846264338327950288"), 3.141592653589793);
  EXPECT_EQ(ReadNumber(u"0.000000000000000000000000000000000000000000000000000000001"), 1e-57);
  EXPECT_EQ(ReadNumber(u"123456789012345678901234567890.5"), 1.2345678901234568e29);
  EXPECT_EQ(NumberText(4.7f), WithSeparator(u"4.7"));
  Reading reading = InitialReading();
  EXPECT_EQ(DecodeEntry(reading, u"998"), WithSeparator(u"0.99pF"));
  std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
}  // namespace tesavor
