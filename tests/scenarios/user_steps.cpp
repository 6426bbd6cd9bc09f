// Reads the user-step table: tab-separated UTF-8 rows and # comments, one scenario from each
// start row to the next; a row that breaks the table's format is reported with its line and
// keeps its scenario from being played.
#include "user_steps.h"

#include <array>
#include <fstream>
#include <iterator>
#include <utility>

namespace tesavor::scenarios {
namespace {

// Read both ways: Kind goes from written name to kind, KindName from kind to name, so each name is
// spelled once. The size is given by hand: a count above the rows listed would leave a pair with
// an empty name, which an empty first cell would then match.
constexpr std::array<std::pair<std::string_view, StepKind>, 7> kKinds{{
    {"start", StepKind::Start},
    {"type", StepKind::Type},
    {"paste", StepKind::Paste},
    {"click", StepKind::Click},
    {"slip", StepKind::Slip},
    {"close", StepKind::Close},
    {"desktop", StepKind::Desktop},
}};

// The error text in Argument spells these names out again, so the two change together.
constexpr std::array<std::string_view, 4> kClickable{"Label1", "Image1", "Form2.Image1",
                                                     "Form2.Label4"};
constexpr std::array<std::string_view, 3> kIcons{"information", "warning", "none"};
// The order is the order of the table's columns after the step and its argument; Expectations
// picks its cells by these positions.
constexpr std::array<std::string_view, 5> kExpectedColumns{"entry", "caption", "message", "about",
                                                           "opened"};
// The 2 are the step's kind and its argument, so a full row has 7 cells.
constexpr std::size_t kColumns = 2 + kExpectedColumns.size();
constexpr std::string_view kEmpty = "\"\"";
// Has this meaning only in the expectation columns; as an argument, "-" is plain text.
constexpr std::string_view kNotChecked = "-";

template <std::size_t N>
bool OneOf(std::string_view text, const std::array<std::string_view, N>& names) {
  for (std::string_view name : names)
    if (text == name) return true;
  return false;
}

// A row with n tabs gives n + 1 fields, empty ones included, so the result has at least one field
// and Row may read the first unchecked. The fields are views into the line.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// Goes left to right and doesn't look again at text it has put in. The searched text must not be
// empty: it would be found at 0 forever and the loop would not end.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  std::string result;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what)) {
    result.append(text.substr(0, at)).append(with);
    text.remove_prefix(at + what.size());
  }
  return result.append(text);
}

// Reads the rows of one text, in order, into scenarios and errors.
class Reader {
 public:
  void Row(int line, std::string_view text) {
    line_ = line;
    const std::vector<std::string_view> fields = SplitTabs(text);
    const std::optional<StepKind> kind = Kind(fields[0]);
    if (!kind) return Fail("unknown step \"" + std::string(fields[0]) + "\"");
    if (*kind == StepKind::Start) {
      // Must come before the new scenario is added, since it judges the last one in the list. It
      // also clears the flag, so errors further on in this row count against the new scenario.
      Finish();
      table_.Scenarios.push_back({{}, line, {}});
    } else if (table_.Scenarios.empty()) {
      return Fail("a step before the first start row");
    }
    UserStep step{line, *kind, {}, {}, {}, {}, {}, {}};
    // A start row may stop after its name; its step then checks nothing.
    const bool bare_start = *kind == StepKind::Start && fields.size() == 2;
    if (fields.size() != kColumns && !bare_start) {
      Fail(std::string(KindName(*kind)) + " row has " + std::to_string(fields.size()) +
           " columns, not " + std::to_string(kColumns) +
           (*kind == StepKind::Start ? " (or 2)" : ""));
    } else {
      step.Argument = Argument(*kind, fields[1]);
      if (!bare_start) Expectations(fields, step);
    }
    // Copied before the step is moved away on the next line.
    if (*kind == StepKind::Start) table_.Scenarios.back().Name = step.Argument;
    table_.Scenarios.back().Steps.push_back(std::move(step));
  }

  // Closes the last scenario, which has no start row after it, and moves the table out, so the
  // reader is spent afterwards.
  UserStepTable Done() && {
    Finish();
    if (table_.Scenarios.empty() && table_.Errors.empty())
      table_.Errors.push_back({0, "the table holds no scenario"});
    return std::move(table_);
  }

 private:
  static std::optional<StepKind> Kind(std::string_view name) {
    for (const auto& [written, kind] : kKinds)
      if (name == written) return kind;
    return std::nullopt;
  }

  // Records the error under the current row and marks the scenario, but doesn't stop the reading:
  // one row can report several errors.
  void Fail(std::string text) {
    table_.Errors.push_back({line_, std::move(text)});
    current_ok_ = false;
  }

  // A scenario with a row that could not be read is not played at all.
  void Finish() {
    if (!table_.Scenarios.empty() && !current_ok_) table_.Scenarios.pop_back();
    current_ok_ = true;
  }

  // A cell's text, "" read as empty; nothing for a bare empty cell, which the table never means.
  std::optional<std::string> Cell(std::string_view cell, std::string_view column) {
    if (cell.empty()) {
      Fail(std::string(column) + " is empty: an empty text is written \"\"");
      return std::nullopt;
    }
    return cell == kEmpty ? std::string() : std::string(cell);
  }

  std::string Argument(StepKind kind, std::string_view cell) {
    // A bare empty cell is reported here and goes on as an empty text, so a click row with one
    // gets a second error from the check of its name.
    std::string argument = Cell(cell, "the argument").value_or(std::string());
    const auto must = [&](bool holds, std::string_view what) {
      if (!holds)
        Fail(std::string(KindName(kind)) + " takes " + std::string(what) + ", not \"" + argument +
             "\"");
    };
    switch (kind) {
      case StepKind::Start:
        must(!argument.empty(), "the scenario's name");
        break;
      case StepKind::Type:
        break;
      case StepKind::Paste:
        // A real tab would split the row into another column, so the table writes it as a
        // backslash and t.
        argument = ReplaceAll(argument, "\\t", "\t");
        break;
      case StepKind::Click:
      case StepKind::Slip:
        must(OneOf(argument, kClickable), "Label1, Image1, Form2.Image1 or Form2.Label4");
        break;
      case StepKind::Close:
        must(argument == "Form2", "Form2");
        break;
      case StepKind::Desktop:
        must(argument == "fails" || argument == "works", "fails or works");
        break;
    }
    return argument;
  }

  // Needs all 7 fields; Row has checked the count. A cell left unset means that nothing is
  // expected there.
  void Expectations(const std::vector<std::string_view>& fields, UserStep& step) {
    std::array<std::optional<std::string>, kExpectedColumns.size()> cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const std::string_view field = fields[2 + i];
      if (field != kNotChecked) cells[i] = Cell(field, kExpectedColumns[i]);
    }
    step.Entry = std::move(cells[0]);
    step.Caption = std::move(cells[1]);
    if (cells[2]) step.Message = Message(*cells[2]);
    step.About = Count(cells[3], "about");
    step.Opened = Count(cells[4], "opened");
  }

  std::optional<ExpectedMessage> Message(std::string_view cell) {
    const std::size_t bar1 = cell.find('|');
    // Without a first bar the second isn't looked for: npos + 1 wraps to 0 and would search from
    // the start. Further bars belong to the text: "A|none|b|c" has the text "b|c".
    const std::size_t bar2 = bar1 == std::string_view::npos ? bar1 : cell.find('|', bar1 + 1);
    if (bar2 == std::string_view::npos) {
      Fail("message \"" + std::string(cell) + "\" is not title|icon|text");
      return std::nullopt;
    }
    ExpectedMessage message{std::string(cell.substr(0, bar1)),
                            std::string(cell.substr(bar1 + 1, bar2 - bar1 - 1)),
                            std::string(cell.substr(bar2 + 1)), false};
    if (!OneOf(message.Icon, kIcons))
      Fail("message icon \"" + message.Icon + "\" is not information, warning or none");
    // "Kera..." becomes the text "Kera", marked as a prefix.
    if (message.Text.ends_with("...")) {
      message.Text.resize(message.Text.size() - 3);
      message.TextIsPrefix = true;
    }
    return message;
  }

  std::optional<int> Count(const std::optional<std::string>& cell, std::string_view column) {
    if (!cell) return std::nullopt;
    int count = 0;
    for (char c : *cell) {
      // The limit is tested before the next digit is added, so the number can't overflow: 99999
      // passes, while 100000 is refused at its sixth digit.
      if (c < '0' || c > '9' || count > 9999) {
        Fail(std::string(column) + " \"" + *cell + "\" is not a count");
        return std::nullopt;
      }
      count = count * 10 + (c - '0');
    }
    // A cell written "" skips the loop and would otherwise pass as 0.
    if (cell->empty()) {
      Fail(std::string(column) + " is empty, not a count");
      return std::nullopt;
    }
    return count;
  }

  UserStepTable table_;
  int line_ = 0;
  bool current_ok_ = true;
};

}  // namespace

std::string_view KindName(StepKind kind) {
  for (const auto& [written, k] : kKinds)
    if (k == kind) return written;
  return "?";
}

UserStepTable ParseUserSteps(std::string_view text) {
  Reader reader;
  int line = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    // The last row may lack a newline; npos + 1 would be 0, removing nothing and repeating the row
    // forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank rows and comments are skipped, so errors name the line as an editor
    // shows it.
    ++line;
    // Done before the test for an empty row, so that blank lines ending in CR LF are skipped too.
    if (row.ends_with('\r')) row.remove_suffix(1);
    if (row.empty() || row.starts_with('#')) continue;
    reader.Row(line, row);
  }
  return std::move(reader).Done();
}

UserStepTable ReadUserSteps(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // Tested after the read: a file that didn't open gives an empty text, which would otherwise be
  // reported as a table with no scenario.
  if (!file.is_open() || file.bad()) {
    // Gives the name in UTF-8 whatever the system's own path encoding.
    const std::u8string name = path.u8string();
    return {{}, {{0, "cannot read " + std::string(name.begin(), name.end())}}};
  }
  return ParseUserSteps(text);
}

std::string Describe(const TableError& error) {
  return error.Line == 0 ? error.Text : "line " + std::to_string(error.Line) + ": " + error.Text;
}

// Replaces each "{sep}": "1{sep}5" with "," gives "1,5".
std::string WithSeparator(std::string_view text, std::string_view separator) {
  return ReplaceAll(text, "{sep}", separator);
}

}  // namespace tesavor::scenarios
