// Reads the shared table of user steps (tests/scenarios/user-steps.tsv) into scenarios, so that
// the Linux and the Windows app tests play the very same steps and expectations.
// Plain standard C++: no toolkit, no system headers; texts stay UTF-8.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesavor::scenarios {

enum class StepKind { Start, Type, Paste, Click, Slip, Close, Desktop };

// The step's name as the table writes it: "start", "type"...
std::string_view KindName(StepKind kind);

// The message box a step must leave open, written title|icon|text in the table.
struct ExpectedMessage {
  std::string Title;
  std::string Icon;           // information, warning or none
  std::string Text;           // without the ... that marks a prefix
  bool TextIsPrefix = false;  // the box's text need only start with Text
};

// One row of the table. "" in any column is read as an empty text. {sep} in the caption and
// in the message's title and text is left as written: the player knows the separator and puts
// it in with WithSeparator.
struct UserStep {
  int Line = 0;  // in the table, for messages
  StepKind Kind = StepKind::Start;
  std::string Argument;  // \t in a paste text is read as a tab
  // How the windows must be afterwards; nothing where the column says "-" (not checked) or a
  // start row leaves the columns out.
  std::optional<std::string> Entry;
  std::optional<std::string> Caption;
  std::optional<ExpectedMessage> Message;  // nothing: no message box may be open
  std::optional<int> About;
  std::optional<int> Opened;
};

struct Scenario {
  std::string Name;
  int Line = 0;                 // of its start row
  std::vector<UserStep> Steps;  // the start row first
};

// A row, or the table as a whole (Line 0), that could not be read.
struct TableError {
  int Line = 0;
  std::string Text;
};

struct UserStepTable {
  std::vector<Scenario> Scenarios;  // only those whose every row could be read
  std::vector<TableError> Errors;
};

// Reads the table from its text or from its file.
UserStepTable ParseUserSteps(std::string_view text);
UserStepTable ReadUserSteps(const std::filesystem::path& path);

// "line 12: ..." for a row, the text alone for the table as a whole.
std::string Describe(const TableError& error);

// The text with every {sep} replaced by the locale's decimal separator.
std::string WithSeparator(std::string_view text, std::string_view separator);

}  // namespace tesavor::scenarios
