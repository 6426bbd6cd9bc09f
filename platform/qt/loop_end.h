// What follows the event loop: on Wayland the process ends there and then, as Qt 6.4's
// Wayland client can hang for good while it disconnects.
#pragma once

namespace tesavor::platform::qt {

// On Wayland ends the process with the code, its output flushed; elsewhere gives the code back
// for main to return. For the program after Application::Run and for every test program that
// made an Application.
int AfterLoop(int code);

}  // namespace tesavor::platform::qt
