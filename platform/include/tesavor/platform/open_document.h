// Handing an address to the desktop, which opens it with the handler the user has chosen.
#pragma once

#include <string_view>

namespace tesavor::platform {

// Hands the address over once, with the default action. Whether it opened is not reported.
void OpenDocument(std::u16string_view address);

}  // namespace tesavor::platform
