// The user's locale decimal separator, the one thing the core asks of the platform.
#pragma once

namespace tesavor::platform {

// The separator the user's locale writes between whole and fractional digits; '.' where the
// locale gives none, or gives one that is not a single UTF-16 unit.
char16_t DecimalSeparator();

}  // namespace tesavor::platform
