// What the driver writes and reads outside the program under test: UTF-8 lines on its
// console, texts shown with their line breaks visible, and small signal and log files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tesavor::wintest {

std::string Utf8(const std::wstring& text);
std::wstring Wide(std::string_view utf8);
// One line on standard output, in UTF-8, flushed at once.
void Print(const std::wstring& text);
// The text in quotes with CR and LF written as \r and \n.
std::wstring Shown(const std::wstring& text);

void WriteFileText(const std::wstring& path, const char* text);
// The file's lines (split at LF); none when it does not exist.
std::vector<std::wstring> FileLines(const std::wstring& path);

}  // namespace tesavor::wintest
