// The two windows as a whole, at the dpi the driver runs at: their client sizes, the single
// About window, the About icon, and the ceramic text with its line breaks.
#include "window_checks.h"

#include <windows.h>

#include <vector>

#include "app_under_test.h"
#include "check_group.h"
#include "console.h"
#include "input.h"
#include "screen_pixels.h"
#include "support.h"

namespace tesavor::wintest {
namespace {

// The client areas the windows are laid out for, in twips.
constexpr SIZE kMainClientTwips{3615, 3615};
// A twip is 1/1440 inch, so at 96 dpi this is 294 by 173 pixels.
constexpr SIZE kAboutClientTwips{4410, 2595};
// The ceramic text: four lines joined by CR LF, 434 UTF-16 units with the breaks.
constexpr std::size_t kCeramicLines = 4;
// Three breaks of two units each are part of this, which leaves 428 units for the lines
// themselves.
constexpr std::size_t kCeramicLength = 434;

// The horizontal dpi serves for both directions. It is the value this process is shown, so it
// matches the program's only when both see the same dpi.
UINT ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

// MulDiv rounds to the nearest pixel, halves upwards: 3615 twips are 241 pixels at 96 dpi, and at
// 144 dpi 361.5 becomes 362.
SIZE Expected(SIZE twips, UINT dpi) {
  return {MulDiv(twips.cx, static_cast<int>(dpi), 1440), MulDiv(twips.cy, static_cast<int>(dpi), 1440)};
}

std::wstring Describe(SIZE size) {
  return std::to_wstring(size.cx) + L" x " + std::to_wstring(size.cy);
}

// A client rectangle starts at 0, 0, so its right and bottom are the width and height.
SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// Gives at least one line, even for an empty text, and a text ending in CR LF gives an empty last
// line. A CR or LF on its own does not split and stays inside its line, where ExpectCeramicText
// looks for it.
std::vector<std::wstring> SplitAtCrLf(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(L"\r\n", from);
    lines.push_back(text.substr(from, at == std::wstring::npos ? std::wstring::npos : at - from));
    if (at == std::wstring::npos) return lines;
    // Steps over both units of the break: in "a\r\nb" it is found at 1 and the next line starts at
    // 3.
    from = at + 2;
  }
}

// One run through the program, started with the object and closed at the end of Play, so Play is
// for a single call. The checks build on each other: the About window opened by the first click is
// the one whose icon and text are examined later.
class WindowsRun {
 public:
  WindowsRun(const std::wstring& exe, CheckGroup& group)
      : exe_(exe), app_(exe), group_(group), dpi_(ScreenDpi()) {}

  void Play() {
    if (!group_.Expect(app_.Started(), L"the program did not open its window")) return;
    ExpectClientSize(L"Form1", app_.Main(), kMainClientTwips);
    Click(L"Image1");
    // Without exactly one About window the later checks have nothing to look at, and front() needs
    // a list that is not empty.
    if (!ExpectAboutWindows(1, L"after the first click on the drawing")) return;
    HWND about = app_.AboutWindows().front();
    ExpectClientSize(L"Form2", about, kAboutClientTwips);
    Click(L"Image1");  // handled once the click returns: a second window would be open now
    ExpectAboutWindows(1, L"after a second click on the drawing");
    ExpectAboutIcon();
    ExpectCeramicText(about);
    group_.Expect(app_.CloseAndWaitForExit(kPatience), L"closing the main window did not end the program");
  }

 private:
  // A control that is missing or has no clickable point is recorded as a failure and not clicked;
  // the run goes on, and the check after it shows the consequence.
  void Click(const wchar_t* name) {
    HWND control = app_.Control(name);
    const auto point = control ? app_.ClickablePoint(control) : std::nullopt;
    if (group_.Expect(point.has_value(), std::wstring(L"no visible control ") + name)) ClickAt(*point);
  }

  void ExpectClientSize(const wchar_t* name, HWND window, SIZE twips) {
    const SIZE expected = Expected(twips, dpi_);
    const SIZE seen = ClientSize(window);
    group_.Expect(seen.cx == expected.cx && seen.cy == expected.cy,
                  std::wstring(name) + L" client area " + Describe(seen) + L", expected " +
                      Describe(expected) + L" at " + std::to_wstring(dpi_) + L" dpi");
  }

  bool ExpectAboutWindows(std::size_t expected, const wchar_t* when) {
    std::size_t seen = 0;
    // Keeps the last count for the message. It ends at once when the count already fits, so a
    // check that no further window opened relies on the click before it having been handled.
    WaitFor([&] { return (seen = app_.AboutWindows().size()) == expected; });
    return group_.Expect(seen == expected, std::to_wstring(seen) + L" About windows " + when +
                                               L", expected " + std::to_wstring(expected));
  }

  // The icon on the About window is the program's own, drawn at the window's dpi.
  void ExpectAboutIcon() {
    HWND picture = app_.Control(L"Form2.Image1");
    if (!group_.Expect(picture != nullptr, L"no Form2.Image1")) return;
    // 32 pixels at 96 dpi, 40 at 120 and 48 at 144.
    const int side = MulDiv(32, static_cast<int>(dpi_), 96);
    // Mapped as data, the exe gives its resources without any of its code being run.
    HMODULE module = LoadLibraryExW(exe_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HICON own = module ? static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                       side, side, 0))
                       : nullptr;
    if (group_.Expect(own != nullptr, L"the program's icon could not be read from the exe")) {
      // The icon's transparent pixels show what lies behind them, so the expected picture needs
      // the button face colour as its background.
      const Pixels expected = RenderIcon(own, side, GetSysColor(COLOR_BTNFACE));
      RECT box{};
      GetWindowRect(picture, &box);
      long difference = -1;
      // The window may not have painted yet, so the screen is captured again until it matches. The
      // limit is an average of 4 levels per channel and pixel: for a side of 32, 4 * 3 * 32 * 32 =
      // 12288. Difference gives -1 for unequal sizes, which must not pass as small.
      WaitFor([&] {
        difference = Difference(Capture({box.left, box.top}, side, side), expected);
        return difference >= 0 && difference < 4L * 3 * side * side;
      });
      group_.Expect(difference >= 0 && difference < 4L * 3 * side * side,
                    L"the About icon differs from the program's icon at " + std::to_wstring(side) +
                        L" pixels (difference " + std::to_wstring(difference) + L")");
      // Loaded without LR_SHARED, the icon belongs to this function and has to be destroyed here.
      DestroyIcon(own);
    }
    if (module) FreeLibrary(module);
  }

  void ExpectCeramicText(HWND about) {
    Click(L"Form2.Image1");
    const auto box = app_.WaitForMessageBox(kPatience);
    if (!group_.Expect(box.has_value(), L"no message box after a click on the About icon")) return;
    const std::vector<std::wstring> lines = SplitAtCrLf(box->Text);
    bool loneBreak = false;
    for (const std::wstring& line : lines) {
      loneBreak = loneBreak || line.find_first_of(L"\r\n") != std::wstring::npos;
    }
    group_.Expect(lines.size() == kCeramicLines && !loneBreak && box->Text.size() == kCeramicLength,
                  L"the ceramic text has " + std::to_wstring(lines.size()) + L" lines at CR LF" +
                      (loneBreak ? L" and a lone CR or LF" : L"") + L", " +
                      std::to_wstring(box->Text.size()) + L" units; expected " +
                      std::to_wstring(kCeramicLines) + L" lines, " +
                      std::to_wstring(kCeramicLength) + L" units");
    // Checked while the box is still open: a modal box is owned by the About window and keeps it
    // disabled until it closes.
    group_.Expect(GetWindow(box->Dialog, GW_OWNER) == about && !IsWindowEnabled(about),
                  L"the ceramic text is not modal to the About window");
    group_.Expect(app_.PressOk(*box), L"the ceramic text did not close on OK");
  }

  std::wstring exe_;
  AppUnderTest app_;
  CheckGroup& group_;
  UINT dpi_;
};

}  // namespace

void CheckWindows(const std::wstring& exe, int& passed, int& failed) {
  CheckGroup group(L"windows", passed, failed);
  // The run holds a reference to the group, so the group is made first and outlives it.
  WindowsRun(exe, group).Play();
}

}  // namespace tesavor::wintest
