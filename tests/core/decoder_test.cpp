// The decoder's cases by text, and what a Reading keeps from one text to the next.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "reading_printer.h"
#include "tesavor/core.h"

namespace tesavor {
namespace {

// Feeds texts to DecodeEntry and checks the caption it returns together with the Reading it
// changes. Three outcomes are told apart by length and content: two or three digits give a
// caption, other texts of up to three UTF-16 units give "---" and the error state, and longer ones
// give no caption and leave the reading alone. The tables start each text from Marked, while the
// walk test carries one reading through a chain of entries, because some fields survive from one
// entry to the next.
constexpr std::u16string_view kPicoName = u"  (pikoFahradů)";
constexpr std::u16string_view kNanoName = u"  (nanoFahradů)";
constexpr std::u16string_view kMicroName = u"  (mikroFahradů)";

// A reading that no text gives, so that every field a decode leaves alone shows up.
Reading Marked() { return Reading{123.25f, 7, u"old unit", u"old name"}; }

struct DecodeCase {
  std::u16string_view text;
  // Compared with no tolerance, so the decoder must store the very float that the literal gives.
  float value;
  std::u16string_view unit;
  std::u16string_view unitName;  // empty: left as it was
  std::u16string_view caption;   // with '.'; a comma locale swaps in ','
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecodeCase; failures then show the code itself.
void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::u16string(c.text));
}

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, GivesReadingAndCaption) {
  const DecodeCase& c = GetParam();
  for (const char16_t separator : {u'.', u','}) {
    // A fresh reading for each separator, so the second pass cannot succeed on what the first one
    // left behind.
    Reading reading = Marked();
    const std::optional<std::u16string> caption = DecodeEntry(reading, c.text, separator);
    // "2.2nF" becomes "2,2nF" for the comma pass; a caption without a fraction stays as it is.
    std::u16string expectedCaption(c.caption);
    for (char16_t& ch : expectedCaption)
      if (ch == u'.') ch = separator;
    // ASSERT, not EXPECT: the next line dereferences the optional.
    ASSERT_TRUE(caption.has_value());
    EXPECT_EQ(*caption, expectedCaption);
    EXPECT_EQ(reading.Value, c.value);
    EXPECT_EQ(reading.Unit, c.unit);
    EXPECT_EQ(reading.UnitName, c.unitName.empty() ? Marked().UnitName : c.unitName);
  }
}

// The third digit is a power of ten in pF: 473 is 47 x 10^3 pF = 47nF. Digits 8 and 9 stand for
// 10^-2 and 10^-1, so 998 is 0.99pF and 109 is 1pF. The unit follows that digit and not the size
// of the value: 101 stays 100pF where 102 is 1nF, and 004 is 0nF. Two digits have no multiplier
// and are plain pF.
INSTANTIATE_TEST_SUITE_P(
    Codes, DecodeTable,
    ::testing::Values(DecodeCase{u"104", 100, u"nF", kNanoName, u"100nF"},
                      DecodeCase{u"473", 47, u"nF", kNanoName, u"47nF"},
                      DecodeCase{u"474", 470, u"nF", kNanoName, u"470nF"},
                      DecodeCase{u"222", 2.2f, u"nF", kNanoName, u"2.2nF"},
                      DecodeCase{u"102", 1, u"nF", kNanoName, u"1nF"},
                      DecodeCase{u"105", 1, u"\u00B5F", kMicroName, u"1\u00B5F"},
                      DecodeCase{u"475", 4.7f, u"\u00B5F", kMicroName, u"4.7\u00B5F"},
                      DecodeCase{u"107", 100, u"\u00B5F", kMicroName, u"100\u00B5F"},
                      DecodeCase{u"101", 100, u"pF", kPicoName, u"100pF"},
                      DecodeCase{u"100", 10, u"pF", kPicoName, u"10pF"},
                      DecodeCase{u"109", 1, u"pF", kPicoName, u"1pF"},
                      DecodeCase{u"479", 4.7f, u"pF", kPicoName, u"4.7pF"},
                      DecodeCase{u"478", 0.47f, u"pF", kPicoName, u"0.47pF"},
                      DecodeCase{u"004", 0, u"nF", kNanoName, u"0nF"},
                      DecodeCase{u"998", 0.99f, u"pF", kPicoName, u"0.99pF"},
                      DecodeCase{u"997", 990, u"\u00B5F", kMicroName, u"990\u00B5F"},
                      DecodeCase{u"47", 47, u"pF", kPicoName, u"47pF"},
                      DecodeCase{u"04", 4, u"pF", kPicoName, u"4pF"}));

// Too short to decode, or not made of digits alone: the wrong-entry state.
class WrongEntry : public ::testing::TestWithParam<std::u16string_view> {};

TEST_P(WrongEntry, GivesTheErrorStateKeepingNameAndDigit) {
  Reading reading = Marked();
  const std::optional<std::u16string> caption = DecodeEntry(reading, GetParam(), u'.');
  ASSERT_TRUE(caption.has_value());
  EXPECT_EQ(*caption, u"---");
  // Only Value and Unit are replaced, so the whole comparison also proves that the old name and
  // the digit 7 are kept.
  Reading expected = Marked();
  expected.Value = -1;
  expected.Unit = u"Zadána chybná, nebo žádná hodnota";
  EXPECT_EQ(reading, expected);
}

// Each text has at most three units. Some would pass a looser number reader, such as "1e3", "+53"
// or " 47". Texts with a null inside need an explicit length, or the view would end at the null.
// Literals are split after an escape so that the 7 or 47 that follows is not read as part of it.
INSTANTIATE_TEST_SUITE_P(Texts, WrongEntry,
                         ::testing::Values(u"", u"4", u"0", u"x", u"10x", u"-53", u"+53", u"-5",
                                           u"1.5", u"4.7", u" 47", u"47 ", u"4 7", u"x47", u"&H1",
                                           u"&H", u"1e3", u"5e",
                                           std::u16string_view(u"4\0"
                                                               "7",
                                                               3),
                                           std::u16string_view(u"\0\0", 2),
                                           u"\uFF11\uFF10\uFF14",  // fullwidth digits
                                           u"\u0661\u0660\u0664",  // Arabic-Indic digits
                                           u"\U0001F600",          // a surrogate pair: two units
                                           u"1\U0001F600",  // a digit and a pair: three units
                                           u"\xD800\xD800",
                                           u"\xDC00"
                                           "47"));  // lone surrogates

// Length decides before content: "1044" is all digits and "----" has none, yet both are ignored,
// whereas "10x" is a wrong entry. A trailing null counts as a unit, and two surrogate pairs make
// four. The error state is among the starts, since it too must survive.
TEST(DecodeEntry, LongerTextsGiveNothingAndChangeNothing) {
  const Reading starts[] = {InitialReading(), Marked(),
                            Reading{-1, 3, u"Zadána chybná, nebo žádná hodnota", u"x"}};
  const std::u16string_view texts[] = {u"1044",
                                       u"4730",
                                       u"----",
                                       u"10 4",
                                       u"\U0001F600\U0001F600",
                                       std::u16string_view(u"104\0", 4)};
  for (const Reading& start : starts) {
    for (const std::u16string_view text : texts) {
      Reading reading = start;
      EXPECT_EQ(DecodeEntry(reading, text, u','), std::nullopt);
      EXPECT_EQ(reading, start);
    }
    Reading reading = start;
    EXPECT_EQ(DecodeEntry(reading, std::u16string(100000, u'7'), u'.'), std::nullopt);
    EXPECT_EQ(reading, start);
  }
}

TEST(DecodeEntry, TwoDigitsKeepTheMultiplierDigit) {
  Reading reading = Marked();
  ASSERT_EQ(DecodeEntry(reading, u"22", u'.'), u"22pF");
  // The 7 comes from Marked, as "22" has no third digit to replace it.
  EXPECT_EQ(reading.MultiplierDigit, 7);
}

// The steps depend on their order: each expected reading holds fields left by the entries before
// it.
TEST(DecodeEntry, DeletingAndRetypingWalksThroughTheStates) {
  Reading reading = InitialReading();
  // 104 -> 10: plain picofarads, the multiplier digit of 104 kept.
  EXPECT_EQ(DecodeEntry(reading, u"10", u'.'), u"10pF");
  EXPECT_EQ(reading, (Reading{10, 4, u"pF", u"  (pikoFahradů)"}));
  // 10 -> 1: the error state, the picofarad name kept.
  EXPECT_EQ(DecodeEntry(reading, u"1", u'.'), u"---");
  EXPECT_EQ(reading, (Reading{-1, 4, u"Zadána chybná, nebo žádná hodnota", u"  (pikoFahradů)"}));
  // 1 -> 10 -> 105: a full reading again, with its own name.
  EXPECT_EQ(DecodeEntry(reading, u"10", u'.'), u"10pF");
  EXPECT_EQ(DecodeEntry(reading, u"105", u'.'), u"1\u00B5F");
  // 10 x 10^5 pF is 1 µF, and the digit 5 now replaces the 4 kept since the start.
  EXPECT_EQ(reading, (Reading{1, 5, u"\u00B5F", u"  (mikroFahradů)"}));
  // A pasted wrong code, then a good one straight after.
  EXPECT_EQ(DecodeEntry(reading, u"-53", u'.'), u"---");
  EXPECT_EQ(reading, (Reading{-1, 5, u"Zadána chybná, nebo žádná hodnota", u"  (mikroFahradů)"}));
  EXPECT_EQ(DecodeEntry(reading, u"222", u','), u"2,2nF");
  // 22 x 10^2 pF is 2.2 nF; no field of the error state remains.
  EXPECT_EQ(reading, (Reading{2.2f, 2, u"nF", u"  (nanoFahradů)"}));
}

TEST(InitialReading, MatchesTheStartText) {
  EXPECT_EQ(InitialReading(), (Reading{100, 4, u"nF", u"  (nanoFahradů)"}));
  // The start text decodes to the same reading, so the first keystroke starts from the truth.
  Reading decoded = Marked();
  // Decoded from Marked, not from InitialReading, so a field that the decode failed to write would
  // break the equality.
  DecodeEntry(decoded, u"104", u'.');
  EXPECT_EQ(decoded, InitialReading());
}

}  // namespace
}  // namespace tesavor
