// The user-step reader: what each column of a well-formed table means, and that a row which
// breaks the format is reported with its line and keeps its scenario from being played.
#include "user_steps.h"

#include <gtest/gtest.h>

#include <string>

namespace tesavor::scenarios {
namespace {

// Start rows with and without expectations, CRLF line ends, comments and blank lines, "" and -.
constexpr std::string_view kTable =
    "# a comment\tthat has a tab\r\n"
    "\r\n"
    "start\tfirst\t104\t100 nF\t-\t0\t0\r\n"
    "paste\t1\\t2\t\"\"\t---\t-\t-\t-\r\n"
    "type\t{End}\\t\t-\t4{sep}7µF\tHodnota|information|a|4{sep}7...\t1\t12\n"
    "\n"
    "start\tsecond\n"
    "type\t\"\"\t10\t\"\"\tChyba|none|x|y\t-\t-\n"
    "click\tForm2.Label4\t-\t-\t-\t-\t-";

// Works through the first scenario in kTable column by column. The ASSERT checks come before each
// index or dereference, so a misread table ends the test instead of reading past a vector or into
// an unset optional.
TEST(UserStepReader, ReadsEveryColumnOfAWellFormedTable) {
  const UserStepTable table = ParseUserSteps(kTable);
  // The streamed text is evaluated only when the assertion fails, so front() is never called on an
  // empty vector.
  ASSERT_TRUE(table.Errors.empty()) << Describe(table.Errors.front());
  ASSERT_EQ(table.Scenarios.size(), 2u);

  const Scenario& first = table.Scenarios[0];
  EXPECT_EQ(first.Name, "first");
  EXPECT_EQ(first.Line, 3);
  ASSERT_EQ(first.Steps.size(), 3u);
  const UserStep& start = first.Steps[0];
  EXPECT_EQ(start.Kind, StepKind::Start);
  EXPECT_EQ(start.Entry, "104");
  EXPECT_EQ(start.Caption, "100 nF");
  EXPECT_FALSE(start.Message);
  EXPECT_EQ(start.About, 0);
  EXPECT_EQ(start.Opened, 0);

  const UserStep& paste = first.Steps[1];
  EXPECT_EQ(paste.Line, 4);
  EXPECT_EQ(paste.Kind, StepKind::Paste);
  EXPECT_EQ(paste.Argument, "1\t2");
  EXPECT_EQ(paste.Entry, "");  // "" is an empty entry, not an unchecked one
  EXPECT_EQ(paste.Caption, "---");
  EXPECT_FALSE(paste.About);
  EXPECT_FALSE(paste.Opened);

  const UserStep& type = first.Steps[2];
  EXPECT_EQ(type.Argument, "{End}\\t");  // \t means a tab in paste texts only
  EXPECT_FALSE(type.Entry);
  // The reader leaves {sep} alone; only WithSeparator replaces it, once the locale's separator is
  // known.
  EXPECT_EQ(type.Caption, "4{sep}7µF");
  ASSERT_TRUE(type.Message);
  EXPECT_EQ(type.Message->Title, "Hodnota");  // the first two bars split; the rest is text
  EXPECT_EQ(type.Message->Icon, "information");
  // The column ends in "4{sep}7...": the three dots are cut from the text and turn into
  // TextIsPrefix.
  EXPECT_EQ(type.Message->Text, "a|4{sep}7");
  EXPECT_TRUE(type.Message->TextIsPrefix);
  EXPECT_EQ(type.About, 1);
  EXPECT_EQ(type.Opened, 12);
}

// Takes the second scenario, whose start row has only two columns, so its expectations stay unset.
// In the row after it, "" gives a set but empty caption, which is a real expectation and not the
// same as an unchecked "-".
TEST(UserStepReader, BareStartRowChecksNothingAndQuotesMeanEmptyEverywhere) {
  const UserStepTable table = ParseUserSteps(kTable);
  ASSERT_EQ(table.Scenarios.size(), 2u);
  const Scenario& second = table.Scenarios[1];
  EXPECT_EQ(second.Line, 7);
  ASSERT_EQ(second.Steps.size(), 3u);
  EXPECT_FALSE(second.Steps[0].Entry);
  EXPECT_FALSE(second.Steps[0].Message);
  const UserStep& type = second.Steps[1];
  EXPECT_EQ(type.Argument, "");
  EXPECT_EQ(type.Caption, "");
  ASSERT_TRUE(type.Message);
  EXPECT_EQ(type.Message->Text, "x|y");
  EXPECT_FALSE(type.Message->TextIsPrefix);
  EXPECT_EQ(second.Steps[2].Line, 9);  // the last row needs no line end
}

// One case for the parameterized test below: a row that breaks a single rule, without its line
// end.
struct Malformed {
  const char* Row;
  const char* Error;  // part of the reported text
};

// Carries no state of its own; it only gives TEST_P its parameter type.
class UserStepReaderRejects : public ::testing::TestWithParam<Malformed> {};

// The bad row, on line 3, is in the middle scenario or starts it; the scenarios around it
// still play.
TEST_P(UserStepReaderRejects, RowWithItsLineAndDropsItsScenario) {
  const std::string row = GetParam().Row;
  const std::string table =
      "start\tbefore\n" +
      std::string(row.starts_with("start") ? "# a start row\n" : "start\tbroken\n") + row +
      "\ntype\t1\t1\t---\t-\t-\t-\nstart\tafter\n";
  const UserStepTable read = ParseUserSteps(table);
  ASSERT_EQ(read.Errors.size(), 1u);
  EXPECT_EQ(read.Errors[0].Line, 3);
  EXPECT_NE(read.Errors[0].Text.find(GetParam().Error), std::string::npos)
      << Describe(read.Errors[0]);
  ASSERT_EQ(read.Scenarios.size(), 2u);
  EXPECT_EQ(read.Scenarios[0].Name, "before");
  EXPECT_EQ(read.Scenarios[1].Name, "after");
}

// Each row is run as a test of its own. Two columns are right for a start row but not for a type
// row, 99999999999 is too large for a 32-bit int, and "" is refused as a count and as a scenario's
// name although it stands for an empty text elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Table, UserStepReaderRejects,
    ::testing::Values(Malformed{"press\t1\t-\t-\t-\t-\t-", "unknown step \"press\""},
                      Malformed{"type\t1\t-\t-\t-\t-", "6 columns"},
                      Malformed{"type\t1\t-\t-\t-\t-\t-\t-", "8 columns"},
                      Malformed{"type\t1", "2 columns"},
                      Malformed{"start\tinner\t-\t-", "4 columns, not 7 (or 2)"},
                      Malformed{"start\t\"\"", "scenario's name"},
                      Malformed{"type\t\t-\t-\t-\t-\t-", "argument is empty"},
                      Malformed{"type\t1\t\t-\t-\t-\t-", "entry is empty"},
                      Malformed{"type\t1\t-\t\t-\t-\t-", "caption is empty"},
                      Malformed{"click\tLabel2\t-\t-\t-\t-\t-", "click takes Label1"},
                      Malformed{"slip\tText1\t-\t-\t-\t-\t-", "slip takes Label1"},
                      Malformed{"close\tForm1\t-\t-\t-\t-\t-", "close takes Form2"},
                      Malformed{"desktop\tbreaks\t-\t-\t-\t-\t-", "fails or works"},
                      Malformed{"type\t1\t-\t-\tChyba|warning\t-\t-", "not title|icon|text"},
                      Malformed{"type\t1\t-\t-\tChyba|error|x\t-\t-", "icon \"error\""},
                      Malformed{"type\t1\t-\t-\t-\tone\t-", "about \"one\" is not a count"},
                      Malformed{"type\t1\t-\t-\t-\t-\t-1", "opened \"-1\""},
                      Malformed{"type\t1\t-\t-\t-\t-\t99999999999", "not a count"},
                      Malformed{"type\t1\t-\t-\t-\t\"\"\t-", "about is empty"}));

TEST(UserStepReader, ReportsStepsOutsideAnyScenarioAndAnEmptyTable) {
  const UserStepTable early = ParseUserSteps("type\t1\t-\t-\t-\t-\t-\nstart\tok\n");
  ASSERT_EQ(early.Errors.size(), 1u);
  EXPECT_EQ(Describe(early.Errors[0]), "line 1: a step before the first start row");
  // The stray step costs only itself: the scenario that starts after it is still read.
  EXPECT_EQ(early.Scenarios.size(), 1u);

  const UserStepTable empty = ParseUserSteps("# only comments\n\n");
  ASSERT_EQ(empty.Errors.size(), 1u);
  EXPECT_EQ(empty.Errors[0].Line, 0);
  EXPECT_TRUE(empty.Scenarios.empty());

  const UserStepTable missing = ReadUserSteps("/nonexistent/user-steps.tsv");
  ASSERT_EQ(missing.Errors.size(), 1u);
  EXPECT_EQ(Describe(missing.Errors[0]), "cannot read /nonexistent/user-steps.tsv");
}

// ADD_FAILURE does not stop the test, so one run lists every bad row of the real table.
TEST(UserStepReader, TheSharedTableReadsCleanly) {
  const UserStepTable table = ReadUserSteps(TESAVOR_USER_STEPS);
  for (const TableError& error : table.Errors)
    ADD_FAILURE() << "user-steps.tsv: " << Describe(error);
  EXPECT_FALSE(table.Scenarios.empty());
}

// Placeholders standing side by side are each replaced, and an unclosed "{sep" stays as ordinary
// text.
TEST(UserStepReader, PutsTheSeparatorForEverySep) {
  EXPECT_EQ(WithSeparator("4{sep}7µF {sep}{sep}", ","), "4,7µF ,,");
  EXPECT_EQ(WithSeparator("{sep", ","), "{sep");
  EXPECT_EQ(WithSeparator("1{sep}5", "{sep}"), "1{sep}5");  // no second pass over what was put in
}

}  // namespace
}  // namespace tesavor::scenarios
