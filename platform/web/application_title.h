// The application's title, which message boxes without a title of their own show.
#pragma once

#include <string_view>

namespace tesavor::platform::web {

std::u16string_view ApplicationTitle();

}  // namespace tesavor::platform::web
