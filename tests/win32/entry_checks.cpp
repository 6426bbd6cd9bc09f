// The entry's text set other than by typing: by another program, by pasting and from its
// context menu. It never holds more than three characters, and the result always belongs to it.
#include "entry_checks.h"

#include <windows.h>

#include "app_under_test.h"
#include "check_group.h"
#include "console.h"
#include "input.h"
#include "support.h"

namespace tesavor::wintest {
namespace {

enum class Way {
  SetText,           // WM_SETTEXT sent from this process
  ReplaceSelection,  // EM_REPLACESEL over the whole text, from this process
  Paste,             // WM_PASTE over the whole text, the clipboard holding the text
  ContextMenu,       // Paste chosen from the entry's own context menu with the keyboard
  RaisedLimit,       // another program raised the limit; then the keys are typed
};

struct Case {
  const wchar_t* Name;
  Way How;
  const wchar_t* Text;
  const wchar_t* Entry;
  const wchar_t* Caption;  // % stands for the decimal separator
};

// Each case starts from 473 typed (47nF).
constexpr Case kCases[] = {
    {L"WM_SETTEXT of four characters", Way::SetText, L"1234", L"123", L"12nF"},
    {L"WM_SETTEXT of two characters", Way::SetText, L"10", L"10", L"10pF"},
    {L"WM_SETTEXT of the same text", Way::SetText, L"473", L"473", L"47nF"},
    {L"EM_REPLACESEL of four characters", Way::ReplaceSelection, L"1059", L"105", L"1\u00b5F"},
    {L"WM_PASTE of four characters", Way::Paste, L"2229", L"222", L"2%2nF"},
    {L"Paste from the context menu", Way::ContextMenu, L"4755", L"475", L"4%7\u00b5F"},
    {L"typing past a limit raised from outside", Way::RaisedLimit, L"{End}9", L"473", L"47nF"},
};

std::wstring WithSeparator(std::wstring text, wchar_t separator) {
  for (wchar_t& ch : text) {
    if (ch == L'%') ch = separator;
  }
  return text;
}

class EntryRun {
 public:
  EntryRun(const std::wstring& exe, wchar_t separator, CheckGroup& group)
      : app_(exe), separator_(separator), group_(group) {}

  void Play() {
    if (!group_.Expect(app_.Started(), L"the program did not open its window")) return;
    entry_ = app_.Control(L"Text2");
    label_ = app_.Control(L"Label1");
    if (!group_.Expect(entry_ && label_, L"no Text2 or Label1")) return;
    for (const Case& one : kCases) {
      Type(L"{End}{Backspace}{Backspace}{Backspace}473");
      if (!Shows(one.Name + std::wstring(L", before"), L"473", L"47nF")) continue;
      Apply(one);
      Shows(one.Name, one.Entry, WithSeparator(one.Caption, separator_));
    }
    group_.Expect(app_.CloseAndWaitForExit(kPatience), L"closing the main window did not end the program");
  }

 private:
  void Type(const std::wstring& keys) {
    SetForegroundWindow(app_.Main());
    WaitFor([&] { return GetForegroundWindow() == app_.Main(); });
    TypeKeys(keys);
  }

  void Send(UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(entry_, message, wParam, lParam, SMTO_ABORTIFHUNG, kPatience, &result);
  }

  void Apply(const Case& one) {
    switch (one.How) {
      case Way::SetText:
        return Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(one.Text));
      case Way::ReplaceSelection:
        Send(EM_SETSEL, 0, -1);
        return Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(one.Text));
      case Way::Paste:
        SetClipboardText(one.Text);
        Send(EM_SETSEL, 0, -1);
        return Send(WM_PASTE, 0, 0);
      case Way::ContextMenu:
        return PasteFromMenu(one.Text);
      case Way::RaisedLimit:
        Send(EM_LIMITTEXT, 0, 0);  // 0: as long as the control can hold
        return Type(one.Text);
    }
  }

  // The menu as the EDIT control makes it: Undo, a separator, Cut, Copy, Paste, ...
  void PasteFromMenu(const wchar_t* text) {
    SetClipboardText(text);
    Send(EM_SETSEL, 0, -1);
    const auto point = app_.ClickablePoint(entry_);
    if (!group_.Expect(point.has_value(), L"no visible point of the entry")) return;
    RightClickAt(*point);
    if (!group_.Expect(WaitFor([&] { return app_.PopupMenuOpen(); }),
                       L"the entry's context menu did not open")) {
      return;
    }
    TypeKeys(L"{Down}{Down}{Down}{Down}{Enter}");
    group_.Expect(WaitFor([&] { return !app_.PopupMenuOpen(); }),
                  L"the entry's context menu did not close");
  }

  bool Shows(const std::wstring& name, const std::wstring& entry, const std::wstring& caption) {
    std::wstring seenEntry;
    std::wstring seenCaption;
    WaitFor([&] {
      seenEntry = TextOf(entry_);
      seenCaption = TextOf(label_);
      return seenEntry == entry && seenCaption == caption;
    });
    const bool entryOk = group_.Expect(seenEntry == entry, name + L": entry " + Shown(seenEntry) +
                                                               L", expected " + Shown(entry));
    const bool captionOk = group_.Expect(
        seenCaption == caption,
        name + L": caption " + Shown(seenCaption) + L", expected " + Shown(caption));
    return entryOk && captionOk;
  }

  AppUnderTest app_;
  wchar_t separator_;
  CheckGroup& group_;
  HWND entry_ = nullptr;
  HWND label_ = nullptr;
};

}  // namespace

void CheckEntryFromOutside(const std::wstring& exe, wchar_t separator, int& passed, int& failed) {
  CheckGroup group(L"entry-text-from-outside", passed, failed);
  EntryRun(exe, separator, group).Play();
}

}  // namespace tesavor::wintest
