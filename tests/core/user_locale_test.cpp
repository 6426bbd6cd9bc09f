// The overloads that ask the user's locale. ctest runs this suite once per locale, with the
// separator that locale must give in TESAVOR_EXPECTED_SEPARATOR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tesavor/core.h"
#include "tesavor/platform/decimal_separator.h"

namespace tesavor {
namespace {

class UserLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* expected = std::getenv("TESAVOR_EXPECTED_SEPARATOR");
    if (expected == nullptr || expected[0] == '\0' || expected[1] != '\0')
      FAIL() << "run through ctest, which names the locale's separator";
    separator_ = static_cast<char16_t>(expected[0]);
  }
  std::u16string WithSeparator(std::u16string text) const {
    for (char16_t& c : text)
      if (c == u'.') c = separator_;
    return text;
  }
  char16_t separator_ = u'?';
};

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

// Puts one environment variable for the life of a test, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(UserLocale, AChangedLocaleShowsAtOnce) {
  // The query remembers the environment it last read; a change must not be missed.
  ASSERT_EQ(NumberText(2.2f), WithSeparator(u"2.2"));
  {
    ScopedEnv numeric("LC_NUMERIC", "cs_CZ.UTF-8");
    EXPECT_EQ(NumberText(2.2f), u"2,2");
    {
      ScopedEnv all("LC_ALL", "C");  // LC_ALL wins over LC_NUMERIC
      EXPECT_EQ(NumberText(2.2f), u"2.2");
    }
    EXPECT_EQ(NumberText(2.2f), u"2,2");
  }
  EXPECT_EQ(NumberText(2.2f), WithSeparator(u"2.2"));
}

TEST_F(UserLocale, AnUnknownLocaleFallsBackToAPeriod) {
  ScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");
  EXPECT_EQ(platform::DecimalSeparator(), u'.');
  ScopedEnv longName("LC_ALL", std::string(300, 'x').c_str());  // longer than it remembers
  EXPECT_EQ(platform::DecimalSeparator(), u'.');
  EXPECT_EQ(platform::DecimalSeparator(), u'.');
}

}  // namespace
}  // namespace tesavor
