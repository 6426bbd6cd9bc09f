// The Win32 top-level window behind platform::Window: its HWND, dpi, fonts, backdrop and
// controls.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "backdrop.h"
#include "child_control.h"
#include "font_cache.h"
#include "router.h"
#include "scheme.h"
#include "tesavor/platform/window.h"

namespace tesavor::platform {

struct Window::Impl final : win32::MessageTarget {
  explicit Impl(const WindowSettings& settings);
  ~Impl();

  int Pixels(int twips) const;
  RECT PixelRect(const TwipRect& bounds) const;
  // A font at the window's dpi, kept until the window goes; none: the window's default font.
  HFONT Font(const std::optional<FontSettings>& font);

  void Add(win32::ChildControl& child);
  void Remove(win32::ChildControl& child);
  // Takes a control off the window as it goes: its native window, if still there, is cut off
  // from the control by detach, loses its annotations and is destroyed.
  void DestroyChild(win32::ChildControl& child, void (*detach)(HWND));
  // The control whose native window handle is, or none.
  win32::ChildControl* ChildOf(HWND handle) const;
  // A child window's rectangle in the client area.
  RECT AreaOf(HWND child) const;
  // Copies the part area of the client area's backdrop (the background with the pictures and
  // lines on it) into dc at its origin; transparent labels and pictures paint over this.
  void PaintBackdrop(HDC dc, const RECT& area);
  // The backdrop has changed (a picture, a line, the dpi): it is drawn again when next
  // needed, and whatever shows it is repainted.
  void InvalidateBackdrop();
  // The colours the window draws with, worked out from the system's when first needed after
  // a control came or went or the system's colours or settings changed.
  const win32::Scheme& Colours();
  // The control that takes the focus whenever the window is activated.
  void SetFocusControl(HWND control);
  // Tab and Shift+Tab: the focus to the next or the previous tab stop, round the window.
  void MoveFocus(bool backward);
  // A control gained or lost the focus: its focus frame is drawn or taken away.
  void FocusChanged(HWND child);
  // Takes note of whether the user's last press was a key's or a mouse button's: a window
  // opened from the keyboard shows its focus frames at once, one opened by a click only once
  // Tab is pressed in it.
  static void NoteInput(const MSG& msg);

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
  bool dialog = false;
  HWND focusControl = nullptr;
  HWND lastFocus = nullptr;  // the control focused when the window was last deactivated
  bool focusCues = false;    // focus frames are drawn
  std::function<void(CommandKey)> commandKey;
  std::function<void()> closed;

 private:
  void ChangeDpi(UINT newDpi, const RECT& suggested);
  // Drops the annotations of the window and of its controls, which go with it: those made
  // while no assistive tool had asked would otherwise wait for one for good.
  void ClearAnnotations();
  // The system's colours or settings have changed: the scheme is worked out again, and where
  // it differs (always, after a colour change) the backdrop is drawn again and all repainted.
  void ColoursChanged(bool colours);
  // The frame around the focused control: dotted as the system draws it, or in the focus
  // colour of the system's scheme.
  void DrawFocusFrame(HDC dc, HWND focus);
  void RestoreFocus();
  // The focus frame around a control, in the client area.
  RECT FocusFrameOf(HWND child) const;
  // The backdrop of the whole client area at the current dpi, drawn on first need.
  HDC Backdrop();

  std::vector<win32::ChildControl*> children_;
  win32::FontCache fonts_;
  win32::Backdrop backdrop_;
  std::optional<win32::Scheme> scheme_;
};

inline Window::Impl& ImplOf(const Window& window) { return *window.impl_; }

}  // namespace tesavor::platform
