// A window's backdrop: its client area's background with the pictures and lines on it, kept
// in a memory bitmap that the window and its transparent controls copy from.
#pragma once

#include <windows.h>

#include <vector>

#include "child_control.h"
#include "scheme.h"

namespace tesavor::platform::win32 {

class Backdrop {
 public:
  Backdrop() = default;
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;
  ~Backdrop();

  // The backdrop of window's whole client area, drawn when first needed or when the client
  // size has changed: the scheme's background (the dialog face, or the system's window
  // colour), then what each control adds to it.
  HDC Surface(HWND window, const std::vector<ChildControl*>& controls, const Scheme& scheme);
  // Whether it has been drawn since it was last released.
  bool Drawn() const { return dc_ != nullptr; }
  // Frees the bitmap; the next Surface draws it again.
  void Release();

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  SIZE size_{};
};

}  // namespace tesavor::platform::win32
