// Reads the shared user-step table: tab-separated UTF-8 rows, # comments, one scenario from
// each start row to the next.
#include "scenario_table.h"

#include <windows.h>

namespace tesavor::wintest {
namespace {

// The first call measures and the second fills. The length is passed explicitly, so no terminator
// is counted; an empty text returns early because MultiByteToWideChar rejects a length of 0.
std::wstring FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// Empty fields are kept: "a", two tabs and "b" give three fields, the middle one empty.
std::vector<std::wstring> SplitTabs(const std::wstring& line) {
  std::vector<std::wstring> fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = line.find(L'\t', from);
    fields.push_back(line.substr(from, tab == std::wstring::npos ? tab : tab - from));
    if (tab == std::wstring::npos) return fields;
    from = tab + 1;
  }
}

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again.
void Replace(std::wstring& text, const std::wstring& what, const std::wstring& with) {
  for (std::size_t at = text.find(what); at != std::wstring::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

}  // namespace

std::vector<Scenario> ReadScenarios(const std::wstring& path, wchar_t separator,
                                    std::wstring& error) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = L"cannot open " + path;
    return {};
  }
  // The bytes are gathered whole before decoding, as a character of several bytes may straddle two
  // reads.
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);

  std::vector<Scenario> scenarios;
  const std::wstring text = FromUtf8(bytes);
  std::size_t from = 0;
  int lineNumber = 0;
  while (from < text.size()) {
    std::size_t end = text.find(L'\n', from);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(from, end - from);
    from = end + 1;
    // Blank and comment lines count too, so Line matches the line in the file.
    ++lineNumber;
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (line.empty() || line[0] == L'#') continue;
    std::vector<std::wstring> f = SplitTabs(line);
    // A short row is filled up with "-", and fields past the seventh are dropped.
    f.resize(7, L"-");
    Step step{lineNumber, f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
    // Real tabs separate the fields, so an argument writes a tab as a backslash and a t.
    Replace(step.Argument, L"\\t", L"\t");
    for (std::wstring* field : {&step.Caption, &step.Message}) {
      Replace(*field, L"{sep}", std::wstring(1, separator));
    }
    if (step.Entry == L"\"\"") step.Entry.clear();
    // A start row opens a scenario named by its argument, then is stored below as that scenario's
    // first step.
    if (step.Kind == L"start") {
      scenarios.push_back({step.Argument, {}});
    } else if (scenarios.empty()) {
      error = L"line " + std::to_wstring(lineNumber) + L": a step before the first start row";
      return {};
    }
    scenarios.back().Steps.push_back(step);
  }
  if (scenarios.empty()) error = L"no scenario in " + path;
  return scenarios;
}

}  // namespace tesavor::wintest
