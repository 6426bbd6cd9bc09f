// Real input for the program under test: key presses and mouse clicks through SendInput, and
// the clipboard's text.
#include "input.h"

#include <vector>

#include "support.h"

namespace tesavor::wintest {
namespace {

INPUT Key(WORD vk, bool up, bool extended = false) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

// One key at a time, as a person types: each handled before the next.
void Send(std::vector<INPUT> inputs) { SendInputAndWait(std::move(inputs)); }

// A key pressed and released; held, it goes down several times first, as the keyboard repeats
// a key held down.
void Press(WORD vk, bool extended = false, WORD modifier = 0, int downs = 1) {
  std::vector<INPUT> inputs;
  if (modifier) inputs.push_back(Key(modifier, false));
  for (int down = 0; down < downs; ++down) inputs.push_back(Key(vk, false, extended));
  inputs.push_back(Key(vk, true, extended));
  if (modifier) inputs.push_back(Key(modifier, true));
  Send(inputs);
}

void PressCharacter(wchar_t ch) {
  const SHORT scan = VkKeyScanW(ch);
  if (scan == -1) {  // not on the keyboard layout: a Unicode key event
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wScan = ch;
    down.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT up = down;
    up.ki.dwFlags |= KEYEVENTF_KEYUP;
    Send({down, up});
    return;
  }
  const WORD vk = LOBYTE(scan);
  const BYTE shift = HIBYTE(scan);
  std::vector<INPUT> inputs;
  if (shift & 1) inputs.push_back(Key(VK_SHIFT, false));
  if (shift & 2) inputs.push_back(Key(VK_CONTROL, false));
  inputs.push_back(Key(vk, false));
  inputs.push_back(Key(vk, true));
  if (shift & 2) inputs.push_back(Key(VK_CONTROL, true));
  if (shift & 1) inputs.push_back(Key(VK_SHIFT, true));
  Send(inputs);
}

struct NamedKey {
  const wchar_t* Name;
  WORD Vk;
  bool Extended;
  WORD Modifier;
  int Downs = 1;  // more than one: the key held down, repeating
};

constexpr NamedKey kNamedKeys[] = {
    {L"Backspace", VK_BACK, false, 0},  {L"Enter", VK_RETURN, false, 0},
    {L"Escape", VK_ESCAPE, false, 0},   {L"F1", VK_F1, false, 0},
    {L"Space", VK_SPACE, false, 0},     {L"Ctrl+C", 'C', false, VK_CONTROL},
    {L"Ctrl+V", 'V', false, VK_CONTROL}, {L"Ctrl+X", 'X', false, VK_CONTROL},
    {L"Left", VK_LEFT, true, 0},        {L"Right", VK_RIGHT, true, 0},
    {L"Home", VK_HOME, true, 0},        {L"End", VK_END, true, 0},
    {L"Delete", VK_DELETE, true, 0},    {L"Shift+Insert", VK_INSERT, true, VK_SHIFT},
    {L"Shift+End", VK_END, true, VK_SHIFT}, {L"Tab", VK_TAB, false, 0},
    {L"Shift+Tab", VK_TAB, false, VK_SHIFT}, {L"Enter held", VK_RETURN, false, 0, 3},
    {L"Space held", VK_SPACE, false, 0, 3}, {L"Down", VK_DOWN, true, 0},
};

}  // namespace

bool TypeKeys(const std::wstring& keys) {
  for (std::size_t at = 0; at < keys.size(); ++at) {
    if (keys[at] != L'{') {
      PressCharacter(keys[at]);
      continue;
    }
    const std::size_t close = keys.find(L'}', at);
    if (close == std::wstring::npos) return false;
    const std::wstring name = keys.substr(at + 1, close - at - 1);
    bool known = false;
    for (const NamedKey& key : kNamedKeys) {
      if (name == key.Name) {
        Press(key.Vk, key.Extended, key.Modifier, key.Downs);
        known = true;
      }
    }
    if (!known) return false;
    at = close;
  }
  return true;
}

namespace {

// A button going down or up at a screen point: the move to the point and the button come in
// one event, so the button acts there even when wine, catching up with the X pointer's
// earlier moves, has just put the pointer elsewhere.
INPUT ButtonAt(POINT at, DWORD button) {
  const auto normalized = [](LONG pixel, int metric) {
    const LONG side = GetSystemMetrics(metric);
    return static_cast<LONG>((pixel * 65536LL + side - 1) / side);  // back to pixel exactly
  };
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = normalized(at.x, SM_CXSCREEN);
  input.mi.dy = normalized(at.y, SM_CYSCREEN);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button;
  return input;
}

void PressAndReleaseButton(POINT press, POINT release, bool right) {
  const DWORD down = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  const DWORD up = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  // Each move and button is handled by the window under the pointer before the next comes.
  HWND under = WindowFromPoint(press);
  SetCursorPos(press.x, press.y);
  WaitUntilInputHandled(under);
  if (press.x == release.x && press.y == release.y) {
    SendInputAndWait({ButtonAt(press, down), ButtonAt(press, up)}, under);
  } else {
    SendInputAndWait({ButtonAt(press, down)}, under);
    SendInputAndWait({ButtonAt(release, up)}, under);
  }
}

}  // namespace

void PressAndRelease(POINT press, POINT release) { PressAndReleaseButton(press, release, false); }

void ClickAt(POINT screen) { PressAndReleaseButton(screen, screen, false); }

void RightClickAt(POINT screen) { PressAndReleaseButton(screen, screen, true); }

void SetClipboardText(const std::wstring& text) {
  WaitFor([] { return OpenClipboard(nullptr) != FALSE; });  // another program may hold it a moment
  EmptyClipboard();
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  CopyMemory(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

void PostKeyDown(HWND window, WORD vk, bool repeat) {
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(window, WM_KEYDOWN, vk, 1 | scan | (repeat ? (1L << 30) : 0));  // bit 30: was down
}

}  // namespace tesavor::wintest
