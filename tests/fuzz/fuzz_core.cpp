// Feeds arbitrary bytes to the core and checks what must hold for every input: captions are
// "---" or a short number and a unit, values are -1 or not negative, reports match readings,
// the key filter passes a code or 0, a written number reads back within seven digits, and a
// read number is the C library's in the "C" locale (strtod, correctly rounded), to the bit.
//
// The input is: one byte picking the decimal separator, two bytes of key code, four bytes of
// float, then UTF-16 units (two bytes each) split into entry texts at every unit 0xFFFF. The
// texts are decoded one after another into one Reading, as the window does.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "tesavor/core.h"
#include "tesavor/platform/decimal_separator.h"

namespace {

using namespace tesavor;

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}
#define CHECK(condition)                  \
  do {                                    \
    if (!(condition)) Broken(#condition); \
  } while (0)

constexpr char16_t kSeparators[] = {u'.', u',', u'\u066B', u'\''};
constexpr std::u16string_view kUnits[] = {u"pF", u"nF", u"\u00B5F"};
constexpr std::u16string_view kNames[] = {u"  (pikoFahradů)", u"  (nanoFahradů)",
                                          u"  (mikroFahradů)"};

bool AllAsciiDigits(std::u16string_view text) {
  for (const char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A number as NumberText writes it for a value a code gives: digits, at most one separator
// between digits, at most seven significant digits, no sign, no exponent.
bool IsShortNumber(std::u16string_view text, char16_t separator) {
  int significant = 0;
  bool leading = true, seenSeparator = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == separator && !seenSeparator && i > 0 && i + 1 < text.size()) {
      seenSeparator = true;
      continue;
    }
    if (c < u'0' || c > u'9') return false;
    if (c != u'0') leading = false;
    if (!leading) ++significant;
  }
  return !text.empty() && significant <= 7;
}

// The number NumberText wrote, read back with from_chars.
double ReadBack(std::u16string_view text, char16_t separator) {
  std::string narrow;
  for (const char16_t c : text) narrow.push_back(c == separator ? '.' : static_cast<char>(c));
  double value = NAN;
  const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  CHECK(result.ec == std::errc{} && result.ptr == narrow.data() + narrow.size());
  return value;
}

void CheckNumberText(float value, char16_t separator) {
  const std::u16string text = NumberText(value, separator);
  CHECK(!text.empty() && text.size() <= kNumberTextCapacity);
  if (value == 0) CHECK(text == u"0");
  if (std::isfinite(value)) {
    const double back = ReadBack(text, separator);
    CHECK(std::fabs(back - value) <= 5.0000001e-7 * std::fabs(value));
  }
}

void CheckReport(const Reading& reading, char16_t separator) {
  const ReportMessage report = ValueReport(reading, separator);
  if (reading.Value >= 0) {
    CHECK(report.Text == NumberText(reading.Value, separator) + reading.Unit + reading.UnitName);
    CHECK(report.Style == kStyleIconInformation);
    CHECK(report.Title == kValueTitle);
  } else {
    CHECK(report.Text == reading.Unit);
    CHECK(report.Style == kStyleIconWarning);
    CHECK(report.Title == kErrorTitle);
  }
}

void CheckDecode(Reading& reading, std::u16string_view text, char16_t separator) {
  const Reading before = reading;
  const std::optional<std::u16string> caption = DecodeEntry(reading, text, separator);
  const auto same = [](const Reading& a, const Reading& b) {
    return std::memcmp(&a.Value, &b.Value, sizeof(float)) == 0 &&
           std::memcmp(&a.MultiplierDigit, &b.MultiplierDigit, sizeof(float)) == 0 &&
           a.Unit == b.Unit && a.UnitName == b.UnitName;
  };
  if (text.size() > 3) {
    CHECK(!caption.has_value());
    CHECK(same(reading, before));
    return;
  }
  CHECK(caption.has_value());
  CHECK(reading.Value == -1 || reading.Value >= 0);
  if (text.size() < 2 || !AllAsciiDigits(text)) {
    CHECK(*caption == kNoValueCaption);
    CHECK(reading.Value == -1 && reading.Unit == kWrongEntryMessage);
    CHECK(reading.UnitName == before.UnitName);
    CHECK(std::memcmp(&reading.MultiplierDigit, &before.MultiplierDigit, sizeof(float)) == 0);
  } else {
    bool known = false;
    for (std::size_t u = 0; u < std::size(kUnits); ++u)
      if (reading.Unit == kUnits[u] && reading.UnitName == kNames[u]) known = true;
    CHECK(known);
    const std::u16string_view shown(*caption);
    CHECK(shown.size() > reading.Unit.size() && shown.ends_with(reading.Unit));
    const std::u16string_view number = shown.substr(0, shown.size() - reading.Unit.size());
    CHECK(IsShortNumber(number, separator));
    CHECK(number == NumberText(reading.Value, separator));
    CHECK(reading.Value < 1000);
    if (text.size() == 2) {
      CHECK(reading.Value == ReadNumber(text) && reading.Unit == u"pF");
      CHECK(std::memcmp(&reading.MultiplierDigit, &before.MultiplierDigit, sizeof(float)) == 0);
    } else {
      CHECK(reading.MultiplierDigit == text[2] - u'0');
    }
  }
  CheckReport(reading, separator);
}

// What ReadNumber must give for the text: the same number in the form strtod reads in the
// "C" locale (the fuzzer never changes its locale), with blanks left out and the digits only.
double ReadByTheCLibrary(std::u16string_view text) {
  if (!text.empty() && text.front() == u'&') return 0;
  std::string narrow;
  std::size_t i = 0;
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; };
  while (i < text.size() && blank(text[i])) ++i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) narrow.push_back(static_cast<char>(text[i++]));
  bool point = false, digit = false;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (blank(c)) continue;
    if (c == u'.' && !point) {
      point = true;
    } else if (c >= u'0' && c <= u'9') {
      digit = true;
    } else {
      break;
    }
    narrow.push_back(static_cast<char>(c));
  }
  return digit ? std::strtod(narrow.c_str(), nullptr) : 0;
}

// The same double, or both zero (the sign of a zero is not the reader's concern).
bool SameNumber(double a, double b) {
  return (a == 0 && b == 0) || std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 7) return 0;
  const char16_t separator = kSeparators[data[0] % std::size(kSeparators)];

  std::int16_t key;
  std::memcpy(&key, data + 1, sizeof key);
  const std::int16_t passed = AcceptKey(key);
  CHECK(passed == ((key == 8 || (key >= '0' && key <= '9')) ? key : 0));

  float value;
  std::memcpy(&value, data + 3, sizeof value);
  CheckNumberText(value, separator);
  Reading odd{value, value, u"x", u"y"};  // any reading, even one no text gives
  CheckReport(odd, separator);

  std::u16string units((size - 7) / 2, u'\0');
  std::memcpy(units.data(), data + 7, units.size() * 2);

  double number = ReadNumber(units);  // the whole run, of any length
  CHECK(SameNumber(number, ReadByTheCLibrary(units)));

  Reading reading = InitialReading();
  std::u16string_view rest(units);
  while (true) {
    const std::size_t cut = rest.find(u'\uFFFF');
    const std::u16string_view text = rest.substr(0, cut);
    number = ReadNumber(text);
    CHECK(SameNumber(number, ReadByTheCLibrary(text)));
    if (text.size() <= 2 && AllAsciiDigits(text))
      CHECK(number == (text.empty()       ? 0
                       : text.size() == 1 ? text[0] - u'0'
                                          : 10 * (text[0] - u'0') + text[1] - u'0'));
    CheckDecode(reading, text, separator);
    if (cut == std::u16string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  // The locale overload agrees with the explicit one under whatever locale the run has.
  Reading copy = reading;
  CHECK(DecodeEntry(copy, u"475") == DecodeEntry(reading, u"475", platform::DecimalSeparator()));
  return 0;
}
