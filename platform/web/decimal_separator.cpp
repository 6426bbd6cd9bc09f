// The decimal separator of the browser's language, as Intl.NumberFormat writes 1.5 in it.
#include "tesavor/platform/decimal_separator.h"

#include "dom.h"

namespace tesavor::platform {

char16_t DecimalSeparator() { return static_cast<char16_t>(tw_decimal_separator()); }

}  // namespace tesavor::platform
