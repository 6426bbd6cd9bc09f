// The application's title, which message boxes without a title of their own bear.
#pragma once

#include <string>

namespace tesavor::platform::win32 {

const std::wstring& ApplicationTitle();

}  // namespace tesavor::platform::win32
