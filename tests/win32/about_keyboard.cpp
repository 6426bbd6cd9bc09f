// The About window driven by the keyboard alone, and the result heard while typing, as a
// screen reader meets them through MSAA. Each step's keys go to the program as real key
// presses; then the focused control, the ceramic capacitors' box, the About windows and the
// addresses handed to the desktop are checked, and the WinEvents the program raised are read.
#include "about_keyboard.h"

#include <oleacc.h>

#include <optional>

#include "app_under_test.h"
#include "input.h"
#include "msaa.h"

namespace tesavor::wintest {
namespace {

// Keys pressed, and how the program is afterwards.
struct KeyStep {
  const wchar_t* Keys;
  // The control with the keyboard focus, named as AppUnderTest::Control names it, or "Form2"
  // for the About window itself.
  const wchar_t* Focus;
  // The keys opened the ceramic capacitors' box: the test closes it with Enter, and Focus is
  // where the focus is once it has gone.
  bool Ceramic;
  int About;   // About windows open
  int Opened;  // addresses handed to the desktop since start
};

constexpr KeyStep kAboutByKeyboard[] = {
    {L"{Tab}", L"Text2", false, 0, 0},  // the entry is the main window's one tab stop
    {L"{F1}", L"Form2", false, 1, 0},
    {L"{Tab}", L"Form2.Label4", false, 1, 0},
    {L"{Enter}", L"Form2.Label4", false, 1, 1},
    {L"{Space}", L"Form2.Label4", false, 1, 2},
    {L"{Tab}", L"Form2.Image1", false, 1, 2},
    {L"{Tab}", L"Form2.Label4", false, 1, 2},
    {L"{Shift+Tab}", L"Form2.Image1", false, 1, 2},
    {L"{Enter}", L"Form2.Image1", true, 1, 2},
    {L"{Space}", L"Form2.Image1", true, 1, 2},
    {L"{Shift+Tab}", L"Form2.Label4", false, 1, 2},
    {L"{Escape}", L"Text2", false, 0, 2},
};

constexpr wchar_t kCeramicTextStart[] = L"Keramické kondenzátory";

// A control of the program, or the About window itself ("Form2").
HWND Named(const AppUnderTest& app, const std::wstring& name) {
  if (name == L"Form2") {
    const auto about = app.AboutWindows();
    return about.empty() ? nullptr : about.front();
  }
  return app.Control(name);
}

std::wstring EventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      return L"focus";
    case EVENT_OBJECT_NAMECHANGE:
      return L"name change";
    case EVENT_OBJECT_DESCRIPTIONCHANGE:
      return L"description change";
    case kLiveRegionChanged:
      return L"live region change";
    default:
      return L"event " + std::to_wstring(event);
  }
}

class KeyboardRun {
 public:
  KeyboardRun(const Options& options, const wchar_t* name)
      : options_(options), name_(name), app_(options.Exe), events_(app_.ProcessId()) {}

  void Finish(int& passed, int& failed) {
    failures_ = 0;
    if (!app_.CloseAndWaitForExit(10000)) Fail(L"end", L"closing the main window did not end the program");
    Count(passed, failed);
    Print((failedTotal_ ? L"FAIL " : L"ok   ") + name_);
  }

  bool Ready(int& failed) {
    if (app_.Started() && events_.Listening()) return true;
    Print(L"FAIL " + name_ + L": " +
          (app_.Started() ? L"no WinEvent hook on the program" : L"the program did not open its window"));
    ++failed;
    return false;
  }

  void Count(int& passed, int& failed) {
    (failures_ ? failed : passed) += 1;
    failedTotal_ += failures_;
  }

  void Fail(const std::wstring& step, const std::wstring& what) {
    ++failures_;
    Print(L"FAIL " + name_ + L" (" + step + L"): " + what);
  }

  static void Note(const std::wstring& what) { Print(L"     msaa: " + what); }

  // Keys to the program's foreground window, as a person presses them.
  void Press(const std::wstring& keys) {
    HWND foreground = GetForegroundWindow();
    DWORD pid = 0;
    GetWindowThreadProcessId(foreground, &pid);
    if (pid != app_.ProcessId()) SetForegroundWindow(app_.Main());
    TypeKeys(keys);
  }

  HWND Focused() const {
    GUITHREADINFO info{sizeof info};
    const DWORD thread = GetWindowThreadProcessId(app_.Main(), nullptr);
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
  }

  std::wstring NameOf(HWND hwnd) const {
    if (!hwnd) return L"nothing";
    for (const wchar_t* name : {L"Text2", L"Label1", L"Image1", L"Form2.Label4", L"Form2.Image1", L"Form2"}) {
      if (Named(app_, name) == hwnd) return name;
    }
    if (hwnd == app_.Main()) return L"Form1";
    return L"window " + TextOf(hwnd);
  }

  void CheckFocus(const std::wstring& step, const std::wstring& expected) {
    HWND want = nullptr;
    const bool same = Eventually([&] {
      want = Named(app_, expected);
      return want && Focused() == want;
    });
    if (!same) Fail(step, L"the focus is on " + NameOf(Focused()) + L", expected " + expected);
  }

  const Options& options_;
  std::wstring name_;
  AppUnderTest app_;
  WinEventRecorder events_;
  int failures_ = 0;
  int failedTotal_ = 0;
};

void PlayAboutByKeyboard(const Options& options, int& passed, int& failed) {
  KeyboardRun run(options, L"about-by-keyboard");
  WriteFileText(options.OpenedLog, "");
  DeleteFileW(options.FailsFlag.c_str());
  if (!run.Ready(failed)) return;
  AppUnderTest& app = run.app_;
  HWND previousFocus = run.Focused();
  for (const KeyStep& step : kAboutByKeyboard) {
    run.failures_ = 0;
    const std::wstring name = step.Keys;
    run.events_.Take();
    run.Press(step.Keys);
    if (step.Ceramic) {
      const auto box = app.WaitForMessageBox(5000);
      if (!box) {
        run.Fail(name, L"no box about ceramic capacitors");
      } else {
        if (box->Text.rfind(kCeramicTextStart, 0) != 0) run.Fail(name, L"the box says " + Shown(box->Text));
        SetForegroundWindow(box->Dialog);
        TypeKeys(L"{Enter}");
        if (!Eventually([&] { return !IsWindow(box->Dialog) || !IsWindowVisible(box->Dialog); })) {
          run.Fail(name, L"Enter did not close the box");
          app.PressOk(*box);
        }
      }
    } else if (auto box = app.WaitForMessageBox(300)) {
      run.Fail(name, L"unexpected message box " + Shown(box->Text));
      app.PressOk(*box);
    }
    run.CheckFocus(name, step.Focus);
    std::size_t about = 0;
    if (!Eventually([&] { return (about = app.AboutWindows().size()) == static_cast<std::size_t>(step.About); })) {
      run.Fail(name, std::to_wstring(about) + L" About windows, expected " + std::to_wstring(step.About));
    }
    std::vector<std::wstring> opened;
    Eventually([&] { return (opened = FileLines(options.OpenedLog)).size() >= static_cast<std::size_t>(step.Opened); });
    Sleep(300);  // a second hand-over would come now
    opened = FileLines(options.OpenedLog);
    if (opened.size() != static_cast<std::size_t>(step.Opened)) {
      run.Fail(name, L"the address went to the desktop " + std::to_wstring(opened.size()) +
                         L" times, expected " + std::to_wstring(step.Opened));
    }
    const HWND focus = run.Focused();
    for (const WinEventSeen& event : run.events_.Take()) {
      KeyboardRun::Note(name + L": " + EventName(event.Event) + L" on " + run.NameOf(event.Hwnd) + L" obj " +
                        std::to_wstring(event.Object) + L" child " + std::to_wstring(event.Child) + L": " +
                        Described(event.Accessible));
    }
    for (const wchar_t* control : {L"Form2.Label4", L"Form2.Image1", L"Form2"}) {
      if (HWND hwnd = Named(app, control)) {
        KeyboardRun::Note(name + L": " + control + L" " + Described(AccessibleOfWindow(hwnd)));
      }
    }
    previousFocus = focus;
    run.Count(passed, failed);
  }
  run.Finish(passed, failed);
}

// Keys typed into the entry: each changes the caption.
constexpr const wchar_t* kTyping[] = {L"{Backspace}", L"{Backspace}", L"5", L"3"};

void PlayResultWhileTyping(const Options& options, int& passed, int& failed) {
  KeyboardRun run(options, L"result-heard-while-typing");
  if (!run.Ready(failed)) return;
  AppUnderTest& app = run.app_;
  for (const wchar_t* keys : kTyping) {
    run.failures_ = 0;
    run.events_.Take();
    const std::wstring before = TextOf(app.Control(L"Label1"));
    run.Press(keys);
    HWND label = app.Control(L"Label1");
    std::wstring caption;
    Eventually([&] { return (caption = TextOf(label)) != before; });
    Sleep(200);
    for (const WinEventSeen& event : run.events_.Take()) {
      KeyboardRun::Note(std::wstring(keys) + L": " + EventName(event.Event) + L" on " + run.NameOf(event.Hwnd) +
                        L" obj " + std::to_wstring(event.Object) + L": " + Described(event.Accessible));
    }
    KeyboardRun::Note(std::wstring(keys) + L": Label1 " + Described(AccessibleOfWindow(label)));
    KeyboardRun::Note(std::wstring(keys) + L": Text2 " + Described(AccessibleOfWindow(app.Control(L"Text2"))));
    run.CheckFocus(keys, L"Text2");
    run.Count(passed, failed);
  }
  run.Finish(passed, failed);
}

}  // namespace

void PlayKeyboardAndScreenReaderRuns(const Options& options, int& passed, int& failed) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  PlayAboutByKeyboard(options, passed, failed);
  PlayResultWhileTyping(options, passed, failed);
  CoUninitialize();
}

}  // namespace tesavor::wintest
