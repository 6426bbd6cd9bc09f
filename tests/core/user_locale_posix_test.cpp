// The locale suite on POSIX systems: the separator follows LC_ALL, LC_NUMERIC and LANG as
// they change while the program runs.
#include <cstdlib>
#include <optional>
#include <string>

#include "tesavor/core.h"
#include "tesavor/platform/decimal_separator.h"
#include "user_locale.h"

namespace tesavor {
namespace {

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
