// Messages another program may send the entry and the main window: a text of millions of
// characters, characters by WM_UNICHAR and WM_IME_CHAR, and Enter and F1 repeating as a held key
// repeats. The program survives them all, the entry keeps its rules, and a held key acts once.
#include "hostile_checks.h"

#include <windows.h>

#include <string>

#include "app_under_test.h"
#include "check_group.h"
#include "console.h"
#include "input.h"
#include "support.h"

namespace tesavor::wintest {
namespace {

struct LongText {
  const wchar_t* Name;
  std::size_t Length;
};

// 1,048,575 characters and more once ended the program inside the system's copy of the text.
constexpr LongText kLongTexts[] = {
    {L"WM_SETTEXT of 1,048,576 characters", 1u << 20},
    {L"WM_SETTEXT of 4,194,304 characters", 4u << 20},
};

struct Character {
  const wchar_t* Name;
  UINT Message;
  WPARAM Code;
  const wchar_t* Entry;  // after the character, typed at the end of "47"
};

constexpr Character kCharacters[] = {
    {L"WM_UNICHAR of a letter", WM_UNICHAR, L'x', L"47"},
    {L"WM_UNICHAR of a letter with a caron", WM_UNICHAR, L'\u017e', L"47"},
    {L"WM_UNICHAR of a lone high surrogate", WM_UNICHAR, 0xD83D, L"47"},
    {L"WM_UNICHAR of a lone low surrogate", WM_UNICHAR, 0xDE00, L"47"},
    {L"WM_UNICHAR of U+1F600", WM_UNICHAR, 0x1F600, L"47"},
    {L"WM_UNICHAR of a digit", WM_UNICHAR, L'3', L"473"},
    {L"WM_IME_CHAR of a letter", WM_IME_CHAR, L'x', L"47"},
    {L"WM_IME_CHAR of a CJK character", WM_IME_CHAR, L'\u4e2d', L"47"},
    {L"WM_IME_CHAR of a digit", WM_IME_CHAR, L'3', L"473"},
};

class HostileRun {
 public:
  HostileRun(const std::wstring& exe, CheckGroup& group) : app_(exe), group_(group) {}

  void Play() {
    if (!group_.Expect(app_.Started(), L"the program did not open its window")) return;
    entry_ = app_.Control(L"Text2");
    label_ = app_.Control(L"Label1");
    if (!group_.Expect(entry_ && label_, L"no Text2 or Label1")) return;
    for (const LongText& one : kLongTexts) {
      if (!LongSetText(one)) return;  // the program is gone: nothing more to check
    }
    for (const Character& one : kCharacters) TypeCharacter(one);
    group_.Expect(Send(WM_UNICHAR, UNICODE_NOCHAR, 0) == TRUE,
                  L"WM_UNICHAR's UNICODE_NOCHAR was not answered TRUE");
    HeldEnter();
    HeldF1();
    group_.Expect(app_.CloseAndWaitForExit(kPatience), L"closing the main window did not end the program");
  }

 private:
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(entry_, message, wParam, lParam, SMTO_ABORTIFHUNG, kPatience, &result);
    return static_cast<LRESULT>(result);
  }

  void SetEntry(const wchar_t* text) {
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    Send(EM_SETSEL, 0x7FFF, 0x7FFF);  // the caret at the end
  }

  bool Alive() const {
    return WaitForSingleObject(app_.Process(), 0) == WAIT_TIMEOUT && IsWindow(entry_);
  }

  // What the entry and the result show now; a sent message has had its effect when it returns.
  bool Shows(const std::wstring& name, const std::wstring& entry, const std::wstring& caption) {
    const std::wstring seenEntry = TextOf(entry_);
    const std::wstring seenCaption = TextOf(label_);
    return group_.Expect(seenEntry == entry && seenCaption == caption,
                         name + L": entry " + Shown(seenEntry) + L" and caption " +
                             Shown(seenCaption) + L", expected " + Shown(entry) + L" and " +
                             Shown(caption));
  }

  bool LongSetText(const LongText& one) {
    SetEntry(L"473");
    std::wstring text(one.Length, L'9');
    text.replace(0, 3, L"105");
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (!group_.Expect(Alive(), one.Name + std::wstring(L": the program ended"))) return false;
    return Shows(one.Name, L"105", L"1\u00b5F");
  }

  void TypeCharacter(const Character& one) {
    SetEntry(L"47");
    Send(one.Message, one.Code, 1);
    const std::wstring entry = one.Entry;
    Shows(one.Name, entry, entry == L"473" ? L"47nF" : L"47pF");
  }

  // Posted to the entry, as the keyboard's messages come: through the program's message loop.
  void PostKey(WORD vk, bool repeat) { PostKeyDown(entry_, vk, repeat); }

  // A posted digit typed after keys: once it is in, every message before it has been handled.
  bool Settled(const wchar_t* name, const wchar_t* expected) {
    PostMessageW(entry_, WM_CHAR, L'3', 1);
    return group_.Expect(WaitFor([&] { return TextOf(entry_) == expected; }),
                         std::wstring(name) + L": the keys were not handled");
  }

  // Enter shows the value's box; its repeats, after the box closed, show none.
  void HeldEnter() {
    SetEntry(L"47");
    PostKey(VK_RETURN, false);
    auto box = app_.WaitForMessageBox(kPatience);
    if (!group_.Expect(box.has_value(), L"held Enter: its first press showed no box")) return;
    group_.Expect(app_.PressOk(*box), L"held Enter: the box did not close on OK");
    PostKey(VK_RETURN, true);
    PostKey(VK_RETURN, true);
    if (!Settled(L"held Enter", L"473")) return;
    box = app_.WaitForMessageBox(0);
    if (group_.Expect(!box.has_value(), L"held Enter: a repeat showed the box again")) return;
    app_.PressOk(*box);
  }

  // F1 opens the About window and activates it; with the main window active again, its
  // repeats leave the focus where it is.
  void HeldF1() {
    SetEntry(L"47");
    PostKey(VK_F1, false);
    if (!group_.Expect(WaitFor([&] { return app_.AboutWindows().size() == 1; }),
                       L"held F1: its first press opened no About window")) {
      return;
    }
    HWND about = app_.AboutWindows().front();
    group_.Expect(WaitFor([&] { return GetForegroundWindow() == about; }),
                  L"held F1: the About window did not become active");
    SetForegroundWindow(app_.Main());
    if (!group_.Expect(WaitFor([&] { return GetForegroundWindow() == app_.Main(); }),
                       L"held F1: the main window could not be made active again")) {
      return;
    }
    PostKey(VK_F1, true);
    PostKey(VK_F1, true);
    if (!Settled(L"held F1", L"473")) return;
    group_.Expect(GetForegroundWindow() == app_.Main() && app_.AboutWindows().size() == 1,
                  L"held F1: a repeat activated the About window again");
    PostMessageW(about, WM_CLOSE, 0, 0);
    WaitFor([&] { return !IsWindow(about); });
  }

  AppUnderTest app_;
  CheckGroup& group_;
  HWND entry_ = nullptr;
  HWND label_ = nullptr;
};

}  // namespace

void CheckHostileMessages(const std::wstring& exe, int& passed, int& failed) {
  CheckGroup group(L"hostile-messages", passed, failed);
  HostileRun(exe, group).Play();
}

}  // namespace tesavor::wintest
