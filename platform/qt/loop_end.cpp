// Ends the process after the loop on Wayland, without Qt's disconnect.
//
// Qt 6.4's Wayland client can hang for good while it disconnects: when its reading thread is
// stopped before it took up a read the main thread prepared for it, the read is never made or
// cancelled, and the frame thread then waits on it forever. By the time the loop has ended
// every window is closed and nothing is left to save.
#include "loop_end.h"

#include <cstdio>
#include <cstdlib>

#include "on_wayland.h"

namespace tesavor::platform::qt {

int AfterLoop(int code) {
  if (OnWayland()) {
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}

}  // namespace tesavor::platform::qt
