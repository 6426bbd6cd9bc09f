// The X server's keyboard as the XTest tests press it: a connection of their own to the
// display the app is on, and a key pressed and released there as a user's would be.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace tesavor::testing {

class XKeyboard {
 public:
  XKeyboard() : display_(XOpenDisplay(nullptr)) {}
  ~XKeyboard() {
    if (display_) XCloseDisplay(display_);
  }
  XKeyboard(const XKeyboard&) = delete;
  XKeyboard& operator=(const XKeyboard&) = delete;
  bool Open() const { return display_ != nullptr; }

 protected:
  // Presses and releases the key, and waits until the server has had both.
  void TapCode(KeyCode code) {
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
  }

  Display* display_;
};

}  // namespace tesavor::testing
