// The message box as a modal <dialog> with the title, the icon the style names, the text and
// an OK button. The page goes on running underneath: the call returns at once, and the dialog
// keeps every other element from input until OK is pressed.
#include "tesavor/platform/message_box.h"

#include "application_title.h"
#include "dom.h"

namespace tesavor::platform {

void ShowMessage(Window& owner, const ReportMessage& message) {
  const std::u16string_view title =
      message.Title.empty() ? ApplicationTitle() : std::u16string_view(message.Title);
  tw_message_show(web::WindowId(owner), title.data(), web::Length(title), message.Text.data(),
                  web::Length(std::u16string_view(message.Text)), message.Style);
}

}  // namespace tesavor::platform
