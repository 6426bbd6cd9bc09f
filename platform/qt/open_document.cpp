// Handing an address to the desktop through Qt, which starts its opener (xdg-open) with the
// address as one argument; whether it opened is not reported.
#include "tesavor/platform/open_document.h"

#include <QDesktopServices>
#include <QUrl>

#include "convert.h"

namespace tesavor::platform {

void OpenDocument(std::u16string_view address) {
  QDesktopServices::openUrl(QUrl(qt::ToQString(address), QUrl::StrictMode));
}

}  // namespace tesavor::platform
