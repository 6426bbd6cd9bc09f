// Whether Qt talks to a Wayland compositor, for what the program does differently there.
#pragma once

namespace tesavor::platform::qt {

// True on Qt's Wayland platform, where the program draws its own title strips and ends
// without Qt's disconnect (loop_end.h).
bool OnWayland();

}  // namespace tesavor::platform::qt
