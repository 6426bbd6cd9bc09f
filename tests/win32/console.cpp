// What the driver writes and reads outside the program under test: UTF-8 lines on its
// console, texts shown with their line breaks visible, and small signal and log files.
#include "console.h"

#include <windows.h>

#include <cstdio>

namespace tesavor::wintest {

// Converts in two passes: the first, with no buffer, only measures, and the second fills a string
// of exactly that size. The length is passed explicitly, so no terminator is counted or written.
// Empty text returns early because the API rejects a length of zero.
std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

// Mirrors Utf8, with the same measuring pass and the same early return for empty input.
std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
  return wide;
}

void Print(const std::wstring& text) {
  std::fputs((Utf8(text) + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::wstring Shown(const std::wstring& text) {
  std::wstring shown = L"\"";
  for (wchar_t ch : text) {
    if (ch == L'\r') shown += L"\\r";
    else if (ch == L'\n') shown += L"\\n";
    else shown += ch;
  }
  return shown + L"\"";
}

// Replaces whatever the file held. The terminating null is not written, so an empty text leaves a
// file of zero bytes.
void WriteFileText(const std::wstring& path, const char* text) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            0, nullptr);
  DWORD written = 0;
  WriteFile(file, text, static_cast<DWORD>(lstrlenA(text)), &written, nullptr);
  CloseHandle(file);
}

std::vector<std::wstring> FileLines(const std::wstring& path) {
  std::vector<std::wstring> lines;
  // Sharing for writing lets the open succeed while another process still holds the file open to
  // append to it.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lines;
  std::string bytes;
  char buffer[1024];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  std::size_t from = 0;
  // A final LF adds no empty line, but an LF in the middle does: "a\nb\n" gives a and b, while
  // "a\n\nb" gives a, an empty line and b. A last line without LF is still taken.
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    if (end == std::string::npos) end = bytes.size();
    lines.emplace_back(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(end));
    from = end + 1;
  }
  return lines;
}

}  // namespace tesavor::wintest
