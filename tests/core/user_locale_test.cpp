// The overloads that ask the user's locale, on every system. ctest (or, for the Windows build,
// the wine script) runs this suite once per locale.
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

}  // namespace
}  // namespace tesavor
