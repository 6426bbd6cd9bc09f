// Opening an address: a new browsing context of the browser, which the page keeps no hold on.
#include "tesavor/platform/open_document.h"

#include "dom.h"

namespace tesavor::platform {

void OpenDocument(std::u16string_view address) {
  tw_open_document(address.data(), web::Length(address));
}

}  // namespace tesavor::platform
