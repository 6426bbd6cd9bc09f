// The modal message box, shown with the text, title and style of a ReportMessage.
#pragma once

#include "tesavor/report.h"

namespace tesavor::platform {

class Window;

// Shows the message modally over owner until the user closes it. The style names the button
// set and the icon with their Windows meaning; an empty title shows the application's title.
void ShowMessage(Window& owner, const ReportMessage& message);

}  // namespace tesavor::platform
