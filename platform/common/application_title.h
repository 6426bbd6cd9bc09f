// The application's title, which message boxes without a title of their own show: given to
// Application by the program, kept here for every backend in the program's own UTF-16.
#pragma once

#include <string_view>

namespace tesavor::platform {

// Empty before the Application is made and after it is gone.
std::u16string_view ApplicationTitle();
void SetApplicationTitle(std::u16string_view title);

}  // namespace tesavor::platform
