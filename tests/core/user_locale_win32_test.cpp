// The locale suite on Windows: the separator follows the user's regional setting as it is
// changed while the program runs (the wine prefix is the test's own; the setting is put back).
#include <windows.h>

#include <string>

#include "tesavor/core.h"
#include "decimal_separator_text.h"
#include "tesavor/platform/decimal_separator.h"
#include "user_locale.h"

namespace tesavor {
namespace {

// Sets the user's decimal separator for the life of a test, then puts back what was there.
class ScopedDecimalSetting {
 public:
  explicit ScopedDecimalSetting(const wchar_t* value) {
    wchar_t old[8] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, old, 8) > 0) old_ = old;
    set_ = SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, value) != 0;
  }
  ~ScopedDecimalSetting() {
    if (set_) SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, old_.c_str());
  }
  bool Set() const { return set_; }

 private:
  std::wstring old_;
  bool set_ = false;
};

struct SettingCase {
  const wchar_t* setting;
  char16_t separator;  // what the program must use
};

TEST_F(UserLocale, FollowsAChangedRegionalSetting) {
  const SettingCase cases[] = {
      {L",", u','},
      {L".", u'.'},
      {L"\u066B", u'\u066B'},  // the Arabic decimal separator, outside ASCII
      {L"::", u'.'},           // more than one character: a period instead
      {L"7", u'.'},            // a digit: 4.7 would read 477
      {L"", u'.'},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "setting of " << wcslen(c.setting) << " characters, "
                                    << "first " << std::hex << unsigned(c.setting[0]));
    ScopedDecimalSetting setting(c.setting);
    if (!setting.Set()) {
      // Windows refuses an empty separator; nothing to check then.
      EXPECT_EQ(c.setting[0], L'\0') << "SetLocaleInfoW failed, error " << GetLastError();
      continue;
    }
    EXPECT_EQ(platform::DecimalSeparator(), c.separator);
    EXPECT_EQ(NumberText(4.7f), std::u16string(u"4") + c.separator + u"7");
    Reading reading = InitialReading();
    EXPECT_EQ(DecodeEntry(reading, u"222"), std::u16string(u"2") + c.separator + u"2nF");
  }
  // Put back, the locale's own separator shows again.
  EXPECT_EQ(NumberText(2.2f), WithSeparator(u"2.2"));
}

struct LocaleTextCase {
  const wchar_t* text;
  int length;  // as GetLocaleInfoW gives it: the closing NUL counted, 0 where it failed
  char16_t separator;
};

// The texts a registry may hold, whether or not the system lets them be set.
TEST(LocaleSeparatorText, TakesOneCharacterThatIsNoDigit) {
  const LocaleTextCase cases[] = {
      {L",", 2, u','},
      {L"\u066B", 2, u'\u066B'},  // the Arabic decimal separator
      {L"\u00B7", 2, u'\u00B7'},  // the middle dot
      {L"", 0, u'.'},              // the query failed (the text is too long for it)
      {L"", 1, u'.'},
      {L"::", 3, u'.'},
      {L"7", 2, u'.'},
      {L"0", 2, u'.'},
      {L"9", 2, u'.'},
      {L"\u0667", 2, u'.'},  // the Arabic-Indic seven
      {L"\uFF17", 2, u'.'},  // the fullwidth seven
      {L"\xD835", 2, u'.'},  // half of a surrogate pair
  };
  for (const LocaleTextCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.length << ", first " << std::hex
                                    << unsigned(c.text[0]));
    EXPECT_EQ(platform::win32::SeparatorFromLocaleText(c.text, c.length), c.separator);
  }
}

}  // namespace
}  // namespace tesavor
