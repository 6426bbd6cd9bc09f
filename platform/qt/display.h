// Which kind of display server Qt talks to, for what differs between them.
#pragma once

namespace tesavor::platform::qt {

// Whether Qt runs on Wayland, where the program draws its own title bars and ends without
// Qt's disconnect.
bool OnWayland();

}  // namespace tesavor::platform::qt
