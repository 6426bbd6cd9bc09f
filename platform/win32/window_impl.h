// The Win32 top-level window behind platform::Window: its HWND, dpi, fonts and controls.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "child_control.h"
#include "router.h"
#include "tesavor/platform/window.h"

namespace tesavor::platform {

struct Window::Impl final : win32::MessageTarget {
  explicit Impl(const WindowSettings& settings);
  ~Impl();

  // The window a message for hwnd (or one of its controls) belongs to; none if not ours.
  static Impl* FromHandle(HWND hwnd);
  // Whether any window of the program is still open.
  static bool AnyOpen();

  int Pixels(int twips) const;
  RECT PixelRect(const TwipRect& bounds) const;
  // A font at the window's dpi, kept until the window goes; none: the window's default font.
  HFONT Font(const std::optional<FontSettings>& font);

  void Add(win32::ChildControl& child);
  void Remove(win32::ChildControl& child);
  // Fills dc with the window's background and what is drawn on it, for the client area's
  // rectangle area; transparent labels and pictures paint over this.
  void PaintBackdrop(HDC dc, const RECT& area, bool withWindows = true);
  // The control that takes the focus whenever the window is activated.
  void SetFocusControl(HWND control);

  void RunCommandKey(CommandKey key);
  void RunClosed();

  // Sizes the window for its client area at its dpi; centres it on the screen or its owner.
  void Resize();
  void Place();

  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  HWND hwnd = nullptr;
  HWND owner = nullptr;
  UINT dpi = 96;
  DWORD style = 0;
  DWORD exStyle = 0;
  TwipSize clientSize{};
  WindowPlacement placement{};
  bool shown = false;
  HWND focusControl = nullptr;
  std::function<void(CommandKey)> commandKey;
  std::function<void()> closed;

 private:
  struct CachedFont {
    std::u16string face;
    double points;
    bool bold;
    int charset;
    HFONT font;
  };

  void ChangeDpi(UINT newDpi, const RECT& suggested);

  std::vector<win32::ChildControl*> children_;
  std::vector<CachedFont> fonts_;
};

}  // namespace tesavor::platform
