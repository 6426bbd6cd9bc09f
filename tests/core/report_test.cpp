// The message shown when the result label is clicked.
#include <gtest/gtest.h>

#include <cstdint>

#include "tesavor/core.h"

namespace tesavor {
namespace {

// Checks how a reading becomes a message box's text, style and title. Table rows feed hand-built
// readings straight to ValueReport, so they can cover states such as -5 without going through the
// decoder. A last test drives one reading through DecodeEntry first, which ties the message to the
// caption the user sees.
struct ReportCase {
  const char* name;
  Reading reading;
  char16_t separator;
  std::u16string_view text;
  std::int32_t style;
  std::u16string_view title;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReportCase.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class ValueReportTable : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ValueReportTable, SaysWhatTheReadingHolds) {
  const ReportCase& c = GetParam();
  const ReportMessage report = ValueReport(c.reading, c.separator);
  EXPECT_EQ(report.Text, c.text);
  EXPECT_EQ(report.Style, c.style);
  EXPECT_EQ(report.Title, c.title);
}

constexpr std::u16string_view kValue = u"Hodnota kondenzátoru je :";
// In the error state this sentence sits in the reading's Unit, and the expected text is that field
// alone, without UnitName.
constexpr std::u16string_view kWrong = u"Zadána chybná, nebo žádná hodnota";

// The sign of Value picks the branch, with no tolerance: -1e-30f already gives the warning, while
// -0.0f does not compare below zero and is written as 0. Row names become test names, so each must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Readings, ValueReportTable,
    ::testing::Values(
        ReportCase{"StartUp", InitialReading(), u'.', u"100nF  (nanoFahradů)", 0x40, kValue},
        ReportCase{"CommaLocale",
                   {4.7f, 2, u"nF", u"  (nanoFahradů)"},
                   u',',
                   u"4,7nF  (nanoFahradů)",
                   0x40,
                   kValue},
        ReportCase{"Micro",
                   {4.7f, 5, u"\u00B5F", u"  (mikroFahradů)"},
                   u'.',
                   u"4.7\u00B5F  (mikroFahradů)",
                   0x40,
                   kValue},
        ReportCase{
            "Zero", {0, 4, u"nF", u"  (nanoFahradů)"}, u'.', u"0nF  (nanoFahradů)", 0x40, kValue},
        ReportCase{"MinusZero",
                   {-0.0f, 4, u"nF", u"  (nanoFahradů)"},
                   u'.',
                   u"0nF  (nanoFahradů)",
                   0x40,
                   kValue},
        ReportCase{"ErrorState",
                   {-1, 4, std::u16string(kWrong), u"  (pikoFahradů)"},
                   u'.',
                   kWrong,
                   0x30,
                   u"Chyba"},
        // A negative value that is not the error state: the second branch shows the unit.
        ReportCase{
            "NegativeValue", {-5, 3, u"nF", u"  (nanoFahradů)"}, u',', u"nF", 0x30, u"Chyba"},
        ReportCase{
            "TinyNegative", {-1e-30f, 3, u"pF", u"  (pikoFahradů)"}, u'.', u"pF", 0x30, u"Chyba"}),
    [](const auto& info) { return std::string(info.param.name); });

// One reading is carried through all the calls, so their order matters.
TEST(ValueReport, AfterDecodingMatchesTheCaption) {
  // The road from a typed code to the message: 10 in the entry, then 3.
  Reading reading = InitialReading();
  ASSERT_EQ(DecodeEntry(reading, u"10", u'.'), u"10pF");
  // The third digit counts zeros: 10 followed by three zeros is 10000 pF, shown as 10nF.
  ASSERT_EQ(DecodeEntry(reading, u"103", u'.'), u"10nF");
  EXPECT_EQ(ValueReport(reading, u'.').Text, u"10nF  (nanoFahradů)");
  // Deleting down to one character: the report turns into the error message.
  DecodeEntry(reading, u"1", u'.');
  // A single character is no code, so DecodeEntry has set Value to -1, which selects the warning
  // branch.
  const ReportMessage error = ValueReport(reading, u'.');
  EXPECT_EQ(error.Text, kWrong);
  EXPECT_EQ(error.Style, kStyleOk | kStyleIconWarning);
  EXPECT_EQ(error.Title, u"Chyba");
}

}  // namespace
}  // namespace tesavor
