// The code entry as a native EDIT control: length limit, centred coloured text, each character
// (typed, from an input method or sent as a code point) passed through the key handler before
// the control sees it, and change reports.
// The limit holds however the text is set (keys, paste, the context menu, or WM_SETTEXT and
// EM_REPLACESEL from another program), and every change is reported.
#include "tesavor/platform/entry.h"

#include <windows.h>

#include <string>

#include "accessibility.h"
#include "convert.h"
#include "subclass.h"
#include "window_impl.h"

namespace tesavor::platform {

struct Entry::Impl final : win32::ChildControl {
  Impl(Window::Impl& parentWindow, const EntrySettings& settings)
      : parent(parentWindow),
        bounds(settings.Bounds),
        font(settings.Font),
        foreground(win32::ToColorRef(settings.Foreground)),
        background(win32::ToColorRef(settings.Background)),
        brush(CreateSolidBrush(background)),
        maxLength(static_cast<std::size_t>(settings.MaxLength)) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | ES_AUTOHSCROLL;
    style |= settings.Align == TextAlign::Center ? ES_CENTER : ES_LEFT;
    text = win32::Wide(settings.Text).substr(0, maxLength);
    // The start text comes with the window, so it reports no change.
    hwnd = CreateWindowExW(0, L"EDIT", text.c_str(), style, 0, 0, 0, 0, parent.hwnd, nullptr,
                           win32::ModuleInstance(), nullptr);
    SendMessageW(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(settings.MaxLength), 0);
    win32::SetWindowSubclass(hwnd, &Impl::Subclass, 1, reinterpret_cast<DWORD_PTR>(this));
    // In front of the picture it lies on.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    win32::TagWithName(hwnd, settings.Name);
    win32::SetAccessibleName(hwnd, win32::Wide(settings.AccessibleName));
    parent.Add(*this);
    Layout();
  }

  ~Impl() {
    parent.DestroyChild(*this, [](HWND control) {
      win32::RemoveWindowSubclass(control, &Impl::Subclass, 1);
    });
    DeleteObject(brush);
  }

  HWND Handle() const override { return hwnd; }

  void Layout() override {
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(parent.Font(font)), FALSE);
    const RECT box = parent.PixelRect(bounds);
    SetWindowPos(hwnd, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // EN_CHANGE also comes when a character was refused at the length limit (wine's EDIT):
  // only a text that differs from the last one is a change. A text over the limit (another
  // program may have raised it) is cut back first; the cut text then reports itself.
  void Command(WORD code) override {
    if (code != EN_CHANGE) return;
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring now(static_cast<std::size_t>(length) + 1, L'\0');
    now.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, now.data(), length + 1)));
    if (now.size() > maxLength) {
      SetWindowTextW(hwnd, now.c_str());  // cut to the limit on its way in
      return;
    }
    if (now == text) return;
    text = std::move(now);
    if (change) change(win32::Utf16(text));
  }

  // In the system's colours the entry is drawn as the system draws its edit fields.
  HBRUSH Color(HDC dc) override {
    const win32::Scheme& scheme = parent.Colours();
    SetTextColor(dc, scheme.System ? scheme.EntryText : foreground);
    SetBkColor(dc, scheme.System ? scheme.EntryBackground : background);
    return scheme.System ? GetSysColorBrush(COLOR_WINDOW) : brush;
  }

  // Every character goes through the key handler first, however it comes: typed (WM_CHAR),
  // from an input method (WM_IME_CHAR) or as a code point (WM_UNICHAR). 0 discards it, so
  // Enter, Escape and Ctrl+C/V/X (3, 22, 24) never reach the control and make it neither beep
  // nor paste; what passes reaches the control as WM_CHAR.
  LRESULT TypeCharacter(HWND hwnd, WPARAM character, LPARAM lParam) {
    if (keyPress) {
      const std::int16_t code = keyPress(static_cast<std::int16_t>(character & 0xFFFF));
      if (code == 0) return 0;
      character = static_cast<std::uint16_t>(code);
    }
    return win32::DefSubclassProc(hwnd, WM_CHAR, character, lParam);
  }

  static LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<Impl*>(data);
    switch (message) {
      case WM_GETOBJECT:
        win32::AccessibilityAsked();
        break;
      case WM_CHAR:
      case WM_IME_CHAR:  // a Unicode window's: one UTF-16 unit
        return self->TypeCharacter(hwnd, wParam, lParam);
      case WM_UNICHAR:
        // Asked whether WM_UNICHAR is understood: it is. A code point beyond the basic plane,
        // or half of a surrogate pair, is no digit and never passes the key handler.
        if (wParam == UNICODE_NOCHAR) return TRUE;
        if (wParam > 0xFFFF || (wParam >= 0xD800 && wParam <= 0xDFFF)) return 0;
        return self->TypeCharacter(hwnd, wParam, lParam);
      case WM_SETTEXT:
        // The control takes WM_SETTEXT whole, past its limit: only the first characters go in.
        if (lParam) {
          const std::wstring_view whole(reinterpret_cast<const wchar_t*>(lParam));
          if (whole.size() > self->maxLength) {
            const std::wstring cut(whole.substr(0, self->maxLength));
            return win32::DefSubclassProc(hwnd, message, wParam,
                                          reinterpret_cast<LPARAM>(cut.c_str()));
          }
        }
        break;
      default:
        break;
    }
    return win32::DefSubclassProc(hwnd, message, wParam, lParam);
  }

  Window::Impl& parent;
  TwipRect bounds;
  FontSettings font;
  COLORREF foreground;
  COLORREF background;
  HBRUSH brush;
  std::size_t maxLength;
  HWND hwnd = nullptr;
  std::wstring text;  // as last reported
  std::function<void(std::u16string_view)> change;
  std::function<std::int16_t(std::int16_t)> keyPress;
};

Entry::Entry(Window& parent, const EntrySettings& settings)
    : impl_(std::make_unique<Impl>(ImplOf(parent), settings)) {}

Entry::~Entry() = default;

void Entry::SetCaret(int position) {
  SendMessageW(impl_->hwnd, EM_SETSEL, static_cast<WPARAM>(position),
               static_cast<LPARAM>(position));
}

void Entry::Focus() { impl_->parent.SetFocusControl(impl_->hwnd); }

void Entry::SetDescription(std::u16string_view description) {
  win32::SetAccessibleDescription(impl_->hwnd, win32::Wide(description));
}

void Entry::OnChange(std::function<void(std::u16string_view)> handler) {
  impl_->change = std::move(handler);
}

void Entry::OnKeyPress(std::function<std::int16_t(std::int16_t)> handler) {
  impl_->keyPress = std::move(handler);
}

}  // namespace tesavor::platform
