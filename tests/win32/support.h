// What the driver's runs share: the command line's options and waiting on a condition.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "console.h"

namespace tesavor::wintest {

struct Options {
  std::wstring Exe;
  std::wstring Table;
  wchar_t Separator = L'.';
  std::wstring OpenedLog;   // one line per address the fake desktop opener received
  std::wstring FailsFlag;   // while this file exists, the fake opener fails
};

// Waits until the condition holds, then gives it a moment to change its mind.
bool Eventually(const std::function<bool()>& holds, DWORD timeoutMs = 4000);

}  // namespace tesavor::wintest
