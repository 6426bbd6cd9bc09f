// Real input for the program under test: key presses and mouse clicks through SendInput, and
// the clipboard's text.
#pragma once

#include <windows.h>

#include <string>

namespace tesavor::wintest {

// Presses the keys one by one: a character stands for itself, {Name} names a key;
// {Enter held} and {Space held} hold the key down while it repeats twice.
// False when a name is not known.
bool TypeKeys(const std::wstring& keys);
// A left click at a screen point.
void ClickAt(POINT screen);
// A right click at a screen point (what opens a context menu).
void RightClickAt(POINT screen);
// The left button pressed at one screen point and released at another.
void PressAndRelease(POINT press, POINT release);
void SetClipboardText(const std::wstring& text);
// A key going down as the keyboard's WM_KEYDOWN tells it, posted to a window, so that it
// comes through the program's message loop: its first press, or a repeat of a key held down.
void PostKeyDown(HWND window, WORD vk, bool repeat);

}  // namespace tesavor::wintest
