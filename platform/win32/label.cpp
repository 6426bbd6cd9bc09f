// A label as a native STATIC control, drawn transparently over what lies behind it, sized to
// its caption where asked, with a click report on release and an optional pointer of its own;
// a link is also a tab stop that Enter and space click, with the link role for screen readers.
#include "tesavor/platform/label.h"

#include <windows.h>
#include <oleacc.h>

#include <string>

#include "accessibility.h"
#include "convert.h"
#include "subclass.h"
#include "window_impl.h"

namespace tesavor::platform {

struct Label::Impl final : win32::ChildControl {
  Impl(Window::Impl& parentWindow, const LabelSettings& settings)
      : parent(parentWindow),
        bounds(settings.Bounds),
        color(win32::ToColorRef(settings.Color)),
        font(settings.Font),
        sizing(settings.Sizing),
        pointer(settings.Pointer),
        caption(win32::Wide(settings.Caption)),
        accessibleName(win32::Wide(settings.AccessibleName)),
        link(settings.Role == LabelRole::Link) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_NOPREFIX;
    if (link) style |= WS_TABSTOP;
    if (sizing == LabelSizing::Wrap) {
      style |= settings.Align == TextAlign::Center ? SS_CENTER : SS_LEFT;
    } else {
      style |= settings.Align == TextAlign::Center ? SS_CENTER : SS_LEFTNOWORDWRAP;
    }
    hwnd = CreateWindowExW(0, L"STATIC", caption.c_str(), style, 0, 0, 0, 0,
                           parent.hwnd, nullptr, win32::ModuleInstance(), nullptr);
    // In front of the picture it lies on.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    win32::SetWindowSubclass(hwnd, &Impl::Subclass, 1, reinterpret_cast<DWORD_PTR>(this));
    win32::TagWithName(hwnd, settings.Name);
    parent.Add(*this);
    Layout();
    UpdateAccessibleName();
    if (link) win32::SetAccessibleRole(hwnd, ROLE_SYSTEM_LINK);
  }

  ~Impl() {
    parent.DestroyChild(*this, [](HWND control) {
      win32::RemoveWindowSubclass(control, &Impl::Subclass, 1);
    });
  }

  HWND Handle() const override { return hwnd; }

  void Layout() override {
    Place();
    InvalidateRect(hwnd, nullptr, TRUE);
  }

  // Sets the font, and the place and size, without repainting.
  void Place() {
    HFONT hfont = parent.Font(font);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(hfont), FALSE);
    RECT box = parent.PixelRect(bounds);
    if (sizing == LabelSizing::FitText) {
      const SIZE text = Measure(hfont);
      box.right = box.left + text.cx;
      box.bottom = box.top + text.cy;
    }
    SetWindowPos(hwnd, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The caption's extent on one line in the label's font.
  SIZE Measure(HFONT hfont) const {
    HDC dc = GetDC(hwnd);
    HGDIOBJ previous = SelectObject(dc, hfont);
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    if (caption.empty()) {
      TEXTMETRICW metrics{};
      GetTextMetricsW(dc, &metrics);
      size.cy = metrics.tmHeight;
    }
    SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
    return size;
  }

  void SetCaption(std::u16string_view text) {
    caption = win32::Wide(text);
    // Sized for the new text first (the window repaints what a smaller label uncovers); then
    // the control repaints its whole box, backdrop first, so no trace of the old text stays.
    if (sizing == LabelSizing::FitText) Place();
    SetWindowTextW(hwnd, caption.c_str());
    UpdateAccessibleName();
  }

  void UpdateAccessibleName() {
    if (accessibleName.empty()) return;  // the caption is the name
    win32::SetAccessibleName(hwnd, accessibleName + L": " + caption);
  }

  // The label's name becomes the message (after its own name, as the caption stands there),
  // and screen readers are told the live region changed.
  void Announce(std::u16string_view message) {
    const std::wstring said = win32::Wide(message);
    win32::SetAccessibleName(hwnd, accessibleName.empty() ? said : accessibleName + L": " + said);
    if (!live) {
      win32::MarkPoliteLiveRegion(hwnd);
      live = true;
    }
    win32::AnnounceNameChange(hwnd);
  }

  // A clickable label reports a click on release inside it, never the control's STN_CLICKED,
  // which comes when the button goes down.
  static LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR data) {
    if (message == WM_GETOBJECT) win32::AccessibilityAsked();
    auto* self = reinterpret_cast<Impl*>(data);
    if (self->click && self->clicks.Handle(hwnd, message, lParam, self->click)) return 0;
    if (self->link) {
      if (message == WM_SETFOCUS || message == WM_KILLFOCUS) self->parent.FocusChanged(hwnd);
      if (self->keys.Handle(message, wParam, lParam, self->click)) return 0;
    }
    return win32::DefSubclassProc(hwnd, message, wParam, lParam);
  }

  HBRUSH Color(HDC dc) override {
    parent.PaintBackdrop(dc, parent.AreaOf(hwnd));
    SetBkMode(dc, TRANSPARENT);
    const win32::Scheme& scheme = parent.Colours();
    SetTextColor(dc, link ? scheme.LinkInk(color) : scheme.Ink(color));
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }

  void AddOwnColours(std::vector<COLORREF>& colours) const override { colours.push_back(color); }

  bool FramedOnFocus() const override { return link; }

  bool SetPointer() override {
    if (pointer != PointerShape::UpArrow) return false;
    SetCursor(LoadCursorW(nullptr, IDC_UPARROW));
    return true;
  }

  Window::Impl& parent;
  TwipRect bounds;
  COLORREF color;
  std::optional<FontSettings> font;
  LabelSizing sizing;
  PointerShape pointer;
  std::wstring caption;
  std::wstring accessibleName;
  bool link;
  bool live = false;  // marked a live region, at its first announcement
  HWND hwnd = nullptr;
  win32::ClickTracker clicks;
  win32::KeyActivation keys;
  std::function<void()> click;
};

Label::Label(Window& parent, const LabelSettings& settings)
    : impl_(std::make_unique<Impl>(ImplOf(parent), settings)) {}

Label::~Label() = default;

void Label::SetCaption(std::u16string_view caption) { impl_->SetCaption(caption); }

void Label::Announce(std::u16string_view message) { impl_->Announce(message); }

void Label::OnClick(std::function<void()> handler) {
  impl_->click = std::move(handler);
  // Only a clickable label takes the mouse; the others let clicks through to what is behind.
  const LONG_PTR style = GetWindowLongPtrW(impl_->hwnd, GWL_STYLE);
  SetWindowLongPtrW(impl_->hwnd, GWL_STYLE, style | SS_NOTIFY);
}

}  // namespace tesavor::platform
