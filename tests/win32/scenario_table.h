// The shared table of user steps (tests/scenarios/user-steps.tsv) read into scenarios.
#pragma once

#include <string>
#include <vector>

namespace tesavor::wintest {

struct Step {
  int Line;
  std::wstring Kind;      // start, type, paste, click, close, desktop
  std::wstring Argument;
  std::wstring Entry;     // "-" not checked; "" is written as two quotes in the table
  std::wstring Caption;
  std::wstring Message;   // title|icon|text, or "-"
  std::wstring About;
  std::wstring Opened;
};

struct Scenario {
  std::wstring Name;
  std::vector<Step> Steps;  // the start row first
};

// Reads the table; {sep} in captions and messages becomes separator. Empty on error, with
// the reason in error.
std::vector<Scenario> ReadScenarios(const std::wstring& path, wchar_t separator,
                                    std::wstring& error);

}  // namespace tesavor::wintest
