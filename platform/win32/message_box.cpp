// The modal message box: MessageBoxW owned by the window, with the report's style flags and
// its title, or the application's title when it has none.
#include "tesavor/platform/message_box.h"

#include <string>

#include "application_title.h"
#include "convert.h"
#include "window_impl.h"

namespace tesavor::platform {

void ShowMessage(Window& owner, const ReportMessage& message) {
  const std::wstring text = win32::Wide(message.Text);
  const std::wstring title =
      message.Title.empty() ? win32::ApplicationTitle() : win32::Wide(message.Title);
  MessageBoxW(ImplOf(owner).hwnd, text.c_str(), title.c_str(), static_cast<UINT>(message.Style));
}

}  // namespace tesavor::platform
