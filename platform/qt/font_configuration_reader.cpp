// The font configuration read on a thread of its own, in the "C" locale.
#include "font_configuration_reader.h"

#include <fontconfig/fontconfig.h>
#include <locale.h>

#include <system_error>

namespace tesavor::platform::qt {

// fontconfig reads the numbers in its XML with the C library's strtod, which follows the
// locale Qt sets from the environment meanwhile, and aborts in a locale without a decimal
// point: the thread reads in the "C" locale whatever the process's is.
FontConfigurationReader::FontConfigurationReader() {
  try {
    thread_ = std::thread([] {
      const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(0));
      if (plain != locale_t(0)) uselocale(plain);
      FcInit();
      if (plain != locale_t(0)) {
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(plain);
      }
    });
  } catch (const std::system_error&) {
  }
}

}  // namespace tesavor::platform::qt
