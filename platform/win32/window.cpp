// The top-level window: creation with the border of its kind, size for the client area at its
// dpi and centred placement, the keyboard focus (kept over deactivation, moved by Tab, framed),
// and the routing of control notifications.
#include <oleacc.h>

#include <algorithm>
#include <utility>

#include "accessibility.h"
#include "convert.h"
#include "dpi.h"
#include "open_windows.h"
#include "twips.h"
#include "window_impl.h"

namespace tesavor::platform {

// Builds one native window and keeps it in step with a list of controls that it points to but does
// not own. Messages arrive in HandleMessage, which passes notifications to the matching control
// and paints the client area from a cached backdrop, drawn with a cached colour scheme. Either
// cache is dropped when something it depends on changes, and is made again on next use.
// WM_NCDESTROY sets hwnd to null, which the destructor, Show, Close and the repainting methods
// test before they touch the window. The public Window methods at the end only work on the Impl
// behind them.
Window::Impl::Impl(const WindowSettings& settings)
    : owner(settings.Owner ? ImplOf(*settings.Owner).hwnd : nullptr),
      clientSize(settings.ClientSize),
      placement(settings.Placement),
      dialog(settings.Dialog) {
  style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (settings.Border == WindowBorder::FixedSingle) style |= WS_MINIMIZEBOX;
  if (settings.Border == WindowBorder::ToolWindow) exStyle |= WS_EX_TOOLWINDOW;
  // An owned window gets no taskbar button of its own, even when the settings ask for one.
  if (settings.InTaskbar && !owner) exStyle |= WS_EX_APPWINDOW;
  win32::AddOpenWindow(*this);
  const std::wstring title = win32::Wide(settings.Title);
  // An owned window is created with its owner as the parent handle and without WS_CHILD.
  hwnd = win32::CreateRoutedWindow(win32::WindowClass::TopLevel, exStyle, style, title.c_str(),
                                   owner, *this);
  // The dpi can be read only once the window exists, so the window is created without a size and
  // Resize follows when dpi is known.
  dpi = win32::DpiOf(hwnd);
  Resize();
  if (dialog) win32::SetAccessibleRole(hwnd, ROLE_SYSTEM_DIALOG);
}

// hwnd is already null if the window was closed earlier. Otherwise the annotations are cleared by
// hand, because the WM_DESTROY branch that would do it belongs to the target that has just been
// detached.
Window::Impl::~Impl() {
  win32::RemoveOpenWindow(*this);
  if (hwnd) {
    win32::DetachTarget(hwnd);
    ClearAnnotations();
    DestroyWindow(hwnd);
  }
}

int Window::Impl::Pixels(int twips) const { return win32::TwipsToPixels(twips, dpi); }

// The size is converted apart from the position, so equal twip sizes give equal pixel sizes
// wherever they stand. At 96 dpi (15 twips to the pixel) a left of 150 and a width of 300 give 10
// and 10 + 20 = 30.
RECT Window::Impl::PixelRect(const TwipRect& bounds) const {
  const int left = Pixels(bounds.Left);
  const int top = Pixels(bounds.Top);
  return {left, top, left + Pixels(bounds.Width), top + Pixels(bounds.Height)};
}

HFONT Window::Impl::Font(const std::optional<FontSettings>& requested) {
  return fonts_.Font(requested ? *requested : kWindowDefaultFont, dpi);
}

// Only the pointer is kept, so a control must be removed before it goes. The scheme is dropped
// because each control's own colours feed into it.
void Window::Impl::Add(win32::ChildControl& child) {
  children_.push_back(&child);
  scheme_.reset();
}

void Window::Impl::Remove(win32::ChildControl& child) {
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
  scheme_.reset();
}

// The reference points into scheme_, so it holds only until the next Add, Remove or
// ColoursChanged.
const win32::Scheme& Window::Impl::Colours() {
  if (!scheme_) {
    std::vector<COLORREF> own;
    for (const win32::ChildControl* child : children_) child->AddOwnColours(own);
    scheme_ = win32::SchemeFor(own);
  }
  return *scheme_;
}

void Window::Impl::ColoursChanged(bool colours) {
  const std::optional<win32::Scheme> before = std::exchange(scheme_, std::nullopt);
  // The exchange has emptied scheme_, so Colours() works out a fresh one to compare. An equal
  // scheme ends here without a repaint; with no earlier scheme there is nothing to compare and all
  // is repainted.
  if (!colours && before && *before == Colours()) return;
  backdrop_.Release();
  if (hwnd) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

void Window::Impl::DrawFocusFrame(HDC dc, HWND focus) {
  const RECT frame = FocusFrameOf(focus);
  const win32::Scheme& scheme = Colours();
  if (!scheme.System) {
    DrawFocusRect(dc, &frame);
    return;
  }
  // Every other pixel, as DrawFocusRect, but in the colour itself rather than inverted.
  const LOGBRUSH ink{BS_SOLID, scheme.Focus, 0};
  HPEN pen = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &ink, 0, nullptr);
  HGDIOBJ previousPen = SelectObject(dc, pen);
  // Rectangle fills its inside with the selected brush; the null brush leaves what lies within the
  // frame alone.
  HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
  // The old objects go back first, since a pen must not be deleted while it is selected into a
  // device context.
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
  DeleteObject(pen);
}

// The control leaves the list first, so messages sent while its native window is being destroyed
// no longer find it through ChildOf.
void Window::Impl::DestroyChild(win32::ChildControl& child, void (*detach)(HWND)) {
  Remove(child);
  HWND control = child.Handle();
  if (!control || !IsWindow(control)) return;  // gone with the window
  detach(control);
  win32::ClearAccessibleProperties(control);
  DestroyWindow(control);
}

win32::ChildControl* Window::Impl::ChildOf(HWND handle) const {
  // Without this test a null handle would match a control whose own handle is null. Null does come
  // in: WM_COMMAND from a menu has no control, and WM_PAINT passes null while focus cues are off.
  if (!handle) return nullptr;
  const auto found = std::find_if(children_.begin(), children_.end(),
                                  [handle](const auto* child) { return child->Handle() == handle; });
  return found == children_.end() ? nullptr : *found;
}

void Window::Impl::ClearAnnotations() {
  for (const win32::ChildControl* child : children_) {
    if (HWND control = child->Handle()) win32::ClearAccessibleProperties(control);
  }
  if (hwnd) win32::ClearAccessibleProperties(hwnd);
}

RECT Window::Impl::AreaOf(HWND child) const {
  RECT area{};
  GetWindowRect(child, &area);
  // From screen to client coordinates; the count of 2 treats the rectangle as its two corner
  // points.
  MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&area), 2);
  return area;
}

HDC Window::Impl::Backdrop() { return backdrop_.Surface(hwnd, children_, Colours()); }

void Window::Impl::PaintBackdrop(HDC dc, const RECT& area) {
  if (!hwnd) return;
  // area is in client coordinates and dc starts at its corner: for an area from (10, 20) to (110,
  // 50), 100 by 30 pixels go from (10, 20) to (0, 0).
  BitBlt(dc, 0, 0, area.right - area.left, area.bottom - area.top, Backdrop(), area.left,
         area.top, SRCCOPY);
}

void Window::Impl::InvalidateBackdrop() {
  if (!backdrop_.Drawn()) return;  // nothing has shown it yet
  backdrop_.Release();
  if (hwnd) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Window::Impl::SetFocusControl(HWND control) {
  focusControl = control;
  // In an inactive window the choice is only stored, and RestoreFocus applies it on activation;
  // SetFocus now would activate the window.
  if (hwnd && GetActiveWindow() == hwnd) SetFocus(control);
}

namespace {
// Shared by all windows; Show copies it into focusCues when a window is first shown.
bool keysInUse = false;
}  // namespace

void Window::Impl::NoteInput(const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      keysInUse = true;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      keysInUse = false;
      break;
    default:
      break;
  }
}

void Window::Impl::MoveFocus(bool backward) {
  HWND from = GetFocus();
  if (!from || !IsChild(hwnd, from)) from = nullptr;
  // The first Tab turns the frames on for good. The control that already had the focus is
  // invalidated as well, since it has been shown without a frame until now.
  if (!focusCues) {
    focusCues = true;
    if (from) FocusChanged(from);
  }
  HWND next = GetNextDlgTabItem(hwnd, from, backward ? TRUE : FALSE);
  if (next && next != from) SetFocus(next);
}

// Painting and invalidating both use this rectangle, so a frame is wiped exactly where it was
// drawn.
RECT Window::Impl::FocusFrameOf(HWND child) const {
  RECT frame = AreaOf(child);
  InflateRect(&frame, 2, 2);
  return frame;
}

// Only invalidates: WM_PAINT looks up the current focus and draws the frame or leaves it out, so
// gain and loss need the same call.
void Window::Impl::FocusChanged(HWND child) {
  if (!hwnd) return;
  const RECT frame = FocusFrameOf(child);
  InvalidateRect(hwnd, &frame, FALSE);
}

// Where the focus goes when the window becomes active: back where it was when the window last
// lost it (before a message box, say), else to the control chosen for it, else, in a dialog,
// to the first tab stop.
void Window::Impl::RestoreFocus() {
  for (HWND candidate : {lastFocus, focusControl}) {
    // Nothing clears these handles when a control is destroyed, so they may be stale. IsChild also
    // turns away a handle the system has since given to a window elsewhere.
    if (candidate && IsWindow(candidate) && IsChild(hwnd, candidate) &&
        IsWindowVisible(candidate)) {
      SetFocus(candidate);
      return;
    }
  }
  if (HWND first = dialog ? GetNextDlgTabItem(hwnd, nullptr, FALSE) : nullptr) {
    SetFocus(first);
    return;
  }
  SetFocus(hwnd);
}

void Window::Impl::RunCommandKey(CommandKey key) {
  if (commandKey) commandKey(key);
}

void Window::Impl::RunClosed() {
  // The handler may destroy this object: it runs from a copy, and nothing follows it.
  if (auto handler = closed) handler();
}

void Window::Impl::Resize() {
  const SIZE size = win32::WindowSizeForClient(Pixels(clientSize.Width), Pixels(clientSize.Height),
                                               style, exStyle, dpi);
  SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::Impl::Place() {
  RECT own{};
  GetWindowRect(hwnd, &own);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  HMONITOR monitor = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                           : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{sizeof info};
  GetMonitorInfoW(monitor, &info);
  // The work area is the fallback, also for CenterOwner without an owner.
  RECT around = info.rcWork;
  if (placement == WindowPlacement::CenterOwner && owner) GetWindowRect(owner, &around);
  // With edges at 100 and 900 and a width of 400, left is (100 + 900 - 400) / 2 = 300.
  int left = (around.left + around.right - width) / 2;
  int top = (around.top + around.bottom - height) / 2;
  // Kept on the monitor's work area, title bar first.
  left = std::max<int>(info.rcWork.left, std::min<int>(left, info.rcWork.right - width));
  // The max comes last so that the upper edge wins when the window is too tall: 800 high on a work
  // area from 0 to 700, the min gives -100 and the max brings it back to 0.
  top = std::max<int>(info.rcWork.top, std::min<int>(top, info.rcWork.bottom - height));
  SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::Impl::ChangeDpi(UINT newDpi, const RECT& suggested) {
  // The fonts at the old dpi stay until the controls have taken the new ones.
  const win32::FontCache old = std::exchange(fonts_, {});
  // Set before the controls lay themselves out, because Pixels and Font convert with it.
  dpi = newDpi;
  // The system's suggested rectangle is taken as it is, which keeps the window from jumping back
  // to the other monitor while it is dragged.
  SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  backdrop_.Release();
  for (win32::ChildControl* child : children_) child->Layout();
  InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT Window::Impl::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window, focus)) lastFocus = focus;
        break;
      }
      if (HIWORD(wParam)) break;  // minimised: nothing takes the focus
      RestoreFocus();
      // DefWindowProcW would give the focus to the window itself and undo RestoreFocus.
      return 0;
    case WM_COMMAND:
      if (win32::ChildControl* child = ChildOf(reinterpret_cast<HWND>(lParam))) {
        child->Command(HIWORD(wParam));
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      if (win32::ChildControl* child = ChildOf(reinterpret_cast<HWND>(lParam))) {
        if (HBRUSH brush = child->Color(reinterpret_cast<HDC>(wParam))) {
          return reinterpret_cast<LRESULT>(brush);
        }
      }
      break;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        win32::ChildControl* child = ChildOf(reinterpret_cast<HWND>(wParam));
        // wParam is the window under the pointer, and TRUE keeps the default handling from setting
        // another cursor.
        if (child && child->SetPointer()) return TRUE;
      }
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      // The class has no background brush: this is the one painting of the background.
      BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
             paint.rcPaint.bottom - paint.rcPaint.top, Backdrop(), paint.rcPaint.left,
             paint.rcPaint.top, SRCCOPY);
      // The focused link or button has a dotted frame just around it.
      HWND focus = focusCues ? GetFocus() : nullptr;
      const win32::ChildControl* focused = ChildOf(focus);
      if (focused && focused->FramedOnFocus()) DrawFocusFrame(dc, focus);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      ColoursChanged(true);
      break;
    case WM_SETTINGCHANGE:  // High Contrast turned on or off, among others
      ColoursChanged(false);
      break;
    case WM_DPICHANGED:
      ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      ClearAnnotations();  // the controls are still there; their objects may go only later
      break;
    case WM_NCDESTROY:
      // The last message a window gets. From here on only the parameter window still holds the
      // handle, which the closing DefWindowProcW call needs.
      hwnd = nullptr;
      win32::DetachTarget(window);
      win32::PostClosed(*this);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

Window::Window(const WindowSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}

Window::~Window() = default;

void Window::Show() {
  Impl& w = *impl_;
  if (!w.hwnd) return;
  // Placed only on the first showing; later calls restore and raise the window where the user left
  // it.
  if (!w.shown) {
    w.shown = true;
    w.focusCues = keysInUse;
    w.Place();
    ShowWindow(w.hwnd, SW_SHOW);
    UpdateWindow(w.hwnd);
    return;
  }
  if (IsIconic(w.hwnd)) ShowWindow(w.hwnd, SW_RESTORE);
  SetForegroundWindow(w.hwnd);
  BringWindowToTop(w.hwnd);
}

void Window::Close() {
  // Posted, not sent: the window goes when the message loop gets to it, so a handler of one of its
  // own controls can call this and return first.
  if (impl_->hwnd) PostMessageW(impl_->hwnd, WM_CLOSE, 0, 0);
}

void Window::OnCommandKey(std::function<void(CommandKey)> handler) {
  impl_->commandKey = std::move(handler);
}

void Window::OnClosed(std::function<void()> handler) { impl_->closed = std::move(handler); }

}  // namespace tesavor::platform
