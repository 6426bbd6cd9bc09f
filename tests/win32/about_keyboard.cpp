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
#include "oleacc_log.h"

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
    {L"{F1}", L"Form2.Label4", false, 1, 0},  // a dialog starts on its first tab stop
    {L"{Enter}", L"Form2.Label4", false, 1, 1},
    {L"{Space}", L"Form2.Label4", false, 1, 2},
    {L"{Enter held}", L"Form2.Label4", false, 1, 3},  // a held key acts once
    {L"{Space held}", L"Form2.Label4", false, 1, 4},
    {L"{Tab}", L"Form2.Image1", false, 1, 4},
    {L"{Tab}", L"Form2.Label4", false, 1, 4},  // round to the first
    {L"{Shift+Tab}", L"Form2.Image1", false, 1, 4},  // and back round to the last
    {L"{Shift+Tab}", L"Form2.Label4", false, 1, 4},
    {L"{Shift+Tab}", L"Form2.Image1", false, 1, 4},
    {L"{Enter}", L"Form2.Image1", true, 1, 4},
    {L"{Space}", L"Form2.Image1", true, 1, 4},
    {L"{Escape}", L"Text2", false, 0, 4},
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

// What a control is to a screen reader.
struct ExpectedObject {
  const wchar_t* Control;  // as KeyStep::Focus names it
  long Role;
  const wchar_t* NamePart;  // the name holds this; none: it holds the text the control shows
  bool NamedByAnnotation;   // the name is annotated, not the window's text
};

constexpr ExpectedObject kAboutObjects[] = {
    {L"Form2.Label4", ROLE_SYSTEM_LINK, nullptr, true},
    {L"Form2.Image1", ROLE_SYSTEM_PUSHBUTTON, L"keramických kondenzátorech", true},
    {L"Form2", ROLE_SYSTEM_DIALOG, L"O programu", false},
};

class KeyboardRun {
 public:
  KeyboardRun(const Options& options, const wchar_t* name)
      : options_(options), name_(name), annotations_(), app_(options.Exe), events_(app_.ProcessId()) {}

  // An annotation, which wine's MSAA does not give back, as wine's oleacc log shows it made.
  std::optional<Annotation> Annotated(const std::wstring& step, const std::wstring& what,
                                      HWND hwnd, const wchar_t* property) {
    if (!annotations_.Available()) {
      Note(what + L" (the annotation; no oleacc log to read it from)");
      return std::nullopt;
    }
    auto found = annotations_.Last(hwnd, property);
    if (!found) Fail(step, what + L": wine's oleacc log shows no such annotation");
    return found;
  }

  bool Ready(int& failed) {
    if (app_.Started() && events_.Listening()) return true;
    Print(L"FAIL " + name_ + L": " +
          (app_.Started() ? L"no WinEvent hook on the program" : L"the program did not open its window"));
    ++failed;
    return false;
  }

  void Finish(int& passed, int& failed) {
    failures_ = 0;
    if (!app_.CloseAndWaitForExit(kPatience)) Fail(L"end", L"closing the main window did not end the program");
    Count(passed, failed);
    Print((failedTotal_ ? L"FAIL " : L"ok   ") + name_);
  }

  void Count(int& passed, int& failed) {
    (failures_ ? failed : passed) += 1;
    failedTotal_ += failures_;
    failures_ = 0;
  }

  void Fail(const std::wstring& step, const std::wstring& what) {
    ++failures_;
    Print(L"FAIL " + name_ + L" (" + step + L"): " + what);
  }

  // What wine's MSAA did not report, once per kind.
  void Note(const std::wstring& what) {
    for (const std::wstring& noted : notes_) {
      if (noted == what) return;
    }
    notes_.push_back(what);
    Print(L"     not reported by wine: " + what);
  }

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
    return L"window " + Shown(TextOf(hwnd));
  }

  void CheckFocus(const std::wstring& step, const std::wstring& expected) {
    const bool same = WaitFor([&] {
      HWND want = Named(app_, expected);
      return want && Focused() == want;
    });
    if (!same) Fail(step, L"the focus is on " + NameOf(Focused()) + L", expected " + expected);
  }

  // The role the object gives: the expected one; or wine's generic client role, for a window
  // whose role is annotated, which wine's MSAA does not read back: then the annotation made.
  void CheckRole(const std::wstring& step, const std::wstring& what, HWND hwnd,
                 const AccessibleSeen& seen, long expected) {
    if (seen.Role == expected) return;
    if (seen.Role != ROLE_SYSTEM_CLIENT) {
      return Fail(step, what + L" is " + Described(seen) + L", expected the role " + RoleText(expected));
    }
    Note(what + L"'s role " + RoleText(expected) + L" through MSAA (wine answers \"" +
         RoleText(ROLE_SYSTEM_CLIENT) + L"\"; checked in wine's oleacc log instead)");
    const auto role = Annotated(step, what + L"'s role", hwnd, kRoleProperty);
    if (role && role->Number != expected) {
      Fail(step, what + L"'s role is annotated " + (role->Number ? std::to_wstring(*role->Number) : L"as a text") +
                     L", expected " + std::to_wstring(expected) + L" (" + RoleText(expected) + L")");
    }
  }

  void CheckName(const std::wstring& step, const std::wstring& what, const AccessibleSeen& seen,
                 const std::wstring& part) {
    if (seen.Name.find(part) == std::wstring::npos) {
      Fail(step, what + L" is " + Described(seen) + L", its name should hold " + Shown(part));
    }
  }

  // Events heard until holds() accepts them or time runs out.
  std::vector<WinEventSeen> HearUntil(const std::function<bool(const std::vector<WinEventSeen>&)>& holds,
                                      DWORD patienceMs = kPatience) {
    std::vector<WinEventSeen> heard;
    WaitFor([&] {
      for (WinEventSeen& event : events_.Take()) heard.push_back(std::move(event));
      return holds(heard);
    }, patienceMs);
    return heard;
  }

  const Options& options_;
  std::wstring name_;
  OleaccLog annotations_;  // from before the program starts
  AppUnderTest app_;
  WinEventRecorder events_;
  int failures_ = 0;
  int failedTotal_ = 0;
  std::vector<std::wstring> notes_;
};

// The pixels of the line just around a control (two pixels out, where the window draws the
// focus frame) that differ from the window's background: a frame's dots, or none.
int FramePixels(HWND control) {
  RECT ring{};
  GetWindowRect(control, &ring);
  InflateRect(&ring, 2, 2);
  const COLORREF background = GetSysColor(COLOR_BTNFACE);
  HDC screen = GetDC(nullptr);
  int differing = 0;
  for (int x = ring.left; x < ring.right; ++x) {
    differing += GetPixel(screen, x, ring.top) != background;
    differing += GetPixel(screen, x, ring.bottom - 1) != background;
  }
  for (int y = ring.top + 1; y < ring.bottom - 1; ++y) {
    differing += GetPixel(screen, ring.left, y) != background;
    differing += GetPixel(screen, ring.right - 1, y) != background;
  }
  ReleaseDC(nullptr, screen);
  return differing;
}

// The link and the icon show a focus frame exactly when focus is on them and frames are shown.
void CheckFrames(KeyboardRun& run, const std::wstring& step, bool shown) {
  HWND focus = run.Focused();
  for (const wchar_t* name : {L"Form2.Label4", L"Form2.Image1"}) {
    HWND control = run.app_.Control(name);
    if (!control) continue;
    const bool want = shown && control == focus;
    int dots = 0;
    if (!WaitFor([&] { return ((dots = FramePixels(control)) > 8) == want; })) {
      run.Fail(step, std::wstring(name) + (want ? L" has no focus frame" : L" has a frame (") +
                         (want ? L"" : std::to_wstring(dots) + L" pixels round it)"));
    }
  }
}

bool HeardOn(const std::vector<WinEventSeen>& heard, DWORD event, HWND hwnd) {
  for (const WinEventSeen& seen : heard) {
    if (seen.Event == event && seen.Hwnd == hwnd) return true;
  }
  return false;
}

void CloseCeramicBox(KeyboardRun& run, const std::wstring& step) {
  const auto box = run.app_.WaitForMessageBox(kPatience);
  if (!box) return run.Fail(step, L"no box about ceramic capacitors");
  if (box->Text.rfind(kCeramicTextStart, 0) != 0) run.Fail(step, L"the box says " + Shown(box->Text));
  if (GetForegroundWindow() != box->Dialog) SetForegroundWindow(box->Dialog);
  TypeKeys(L"{Enter}");
  if (!WaitFor([&] { return !IsWindow(box->Dialog) || !IsWindowVisible(box->Dialog); })) {
    run.Fail(step, L"Enter did not close the box");
    run.app_.PressOk(*box);
  }
}

void PlayAboutByKeyboard(const Options& options, int& passed, int& failed) {
  KeyboardRun run(options, L"about-by-keyboard");
  WriteFileText(options.OpenedLog, "");
  DeleteFileW(options.FailsFlag.c_str());
  if (!run.Ready(failed)) return;
  AppUnderTest& app = run.app_;
  HWND focusBefore = run.Focused();
  for (const KeyStep& step : kAboutByKeyboard) {
    const std::wstring name = step.Keys;
    run.events_.Take();
    run.Press(step.Keys);
    if (step.Ceramic) {
      CloseCeramicBox(run, name);
    } else if (auto box = app.MessageBoxNow()) {
      run.Fail(name, L"unexpected message box " + Shown(box->Text));
      app.PressOk(*box);
    }
    run.CheckFocus(name, step.Focus);
    std::size_t about = 0;
    if (!WaitFor([&] { return (about = app.AboutWindows().size()) == static_cast<std::size_t>(step.About); })) {
      run.Fail(name, std::to_wstring(about) + L" About windows, expected " + std::to_wstring(step.About));
    }
    // The fake opener runs on its own: the count is read once every hand-over the press began
    // is over, a second one included.
    const auto expected = static_cast<std::size_t>(step.Opened);
    WaitFor([&] { return FileLines(options.OpenedLog).size() >= expected; });
    const auto opened = SettledHandOvers(app, options.OpenedLog);
    if (opened.size() != static_cast<std::size_t>(step.Opened)) {
      run.Fail(name, L"the address went to the desktop " + std::to_wstring(opened.size()) +
                         L" times, expected " + std::to_wstring(step.Opened));
    }
    HWND label4 = app.Control(L"Form2.Label4");
    for (const std::wstring& address : opened) {
      if (label4 && address != TextOf(label4)) run.Fail(name, L"the desktop got " + Shown(address));
    }
    // The screen reader hears where the focus went, and what it is.
    HWND focus = Named(app, step.Focus);
    if (focus && focus != focusBefore) {
      const auto heard = run.HearUntil([&](const auto& events) { return HeardOn(events, EVENT_OBJECT_FOCUS, focus); });
      const WinEventSeen* event = nullptr;
      for (const WinEventSeen& seen : heard) {
        if (seen.Event == EVENT_OBJECT_FOCUS && seen.Hwnd == focus) event = &seen;
      }
      if (!event) {
        run.Fail(name, L"no focus event on " + std::wstring(step.Focus));
      } else if (!(event->Accessible.State & STATE_SYSTEM_FOCUSED)) {
        run.Fail(name, L"the focus event's object is " + Described(event->Accessible) + L", not focused");
      }
    }
    focusBefore = focus;
    CheckFrames(run, name, true);  // the About window was opened from the keyboard
    for (const ExpectedObject& object : kAboutObjects) {
      HWND hwnd = Named(app, object.Control);
      if (!hwnd) continue;
      const AccessibleSeen seen = AccessibleOfWindow(hwnd);
      if (!seen.Found) {
        run.Fail(name, std::wstring(L"no accessible object for ") + object.Control);
        continue;
      }
      run.CheckRole(name, object.Control, hwnd, seen, object.Role);
      const std::wstring part = object.NamePart ? object.NamePart : TextOf(hwnd);
      run.CheckName(name, object.Control, seen, part);
      if (object.NamedByAnnotation) {
        if (const auto annotated = run.Annotated(name, std::wstring(object.Control) + L"'s name", hwnd, kNameProperty)) {
          if (annotated->Text.find(part) == std::wstring::npos) {
            run.Fail(name, std::wstring(object.Control) + L"'s name is annotated " + Shown(annotated->Text) + L", it should hold " + Shown(part));
          }
        }
      }
      const bool focused = (seen.State & STATE_SYSTEM_FOCUSED) != 0;
      if (focused != (hwnd == focus)) {
        run.Fail(name, std::wstring(object.Control) + L" is " + Described(seen) + L", focused should be " + (hwnd == focus ? L"set" : L"clear"));
      }
    }
    run.Count(passed, failed);
  }
  run.Finish(passed, failed);
}

// The About window opened with the mouse shows no focus frame until Tab is pressed in it.
void PlayFramesAfterAClick(const Options& options, int& passed, int& failed) {
  KeyboardRun run(options, L"focus-frames-after-a-click");
  if (!run.Ready(failed)) return;
  AppUnderTest& app = run.app_;
  HWND drawing = app.Control(L"Image1");
  const auto point = drawing ? app.ClickablePoint(drawing) : std::nullopt;
  if (!point) {
    run.Fail(L"click Image1", L"no visible drawing");
  } else {
    ClickAt(*point);
    if (!WaitFor([&] { return app.AboutWindows().size() == 1; })) run.Fail(L"click Image1", L"no About window");
    run.CheckFocus(L"click Image1", L"Form2.Label4");
    CheckFrames(run, L"click Image1", false);
  }
  run.Count(passed, failed);
  for (const wchar_t* keys : {L"{Tab}", L"{Shift+Tab}"}) {
    run.Press(keys);
    run.CheckFocus(keys, keys == std::wstring(L"{Tab}") ? L"Form2.Image1" : L"Form2.Label4");
    CheckFrames(run, keys, true);
    run.Count(passed, failed);
  }
  run.Finish(passed, failed);
}

// Keys typed into the entry, each of which changes the caption, and what the result's name
// says beyond the caption: the error state is explained, since "---" alone says nothing.
struct TypingStep {
  const wchar_t* Keys;
  const wchar_t* Explained;  // after the caption; none: the caption alone
};

constexpr TypingStep kTyping[] = {
    {L"{Backspace}", nullptr},
    {L"{Backspace}", L", Zadána chybná, nebo žádná hodnota"},
    {L"5", nullptr},
    {L"3", nullptr},
};

const std::wstring kResultName = L"Hodnota kondenzátoru: ";

void PlayResultWhileTyping(const Options& options, int& passed, int& failed) {
  KeyboardRun run(options, L"result-heard-while-typing");
  if (!run.Ready(failed)) return;
  AppUnderTest& app = run.app_;
  HWND label = app.Control(L"Label1");
  HWND entry = app.Control(L"Text2");
  for (const TypingStep& typed : kTyping) {
    const wchar_t* keys = typed.Keys;
    run.events_.Take();
    const std::wstring before = TextOf(label);
    run.Press(keys);
    std::wstring caption;
    if (!WaitFor([&] { return (caption = TextOf(label)) != before; })) {
      run.Fail(keys, L"the caption stayed " + Shown(before));
    }
    // Both events come from the result, and what a reader asks when it hears them has the
    // new caption in its name.
    const auto fresh = [&](const std::vector<WinEventSeen>& heard, DWORD event) {
      for (const WinEventSeen& seen : heard) {
        if (seen.Event == event && seen.Hwnd == label && seen.Accessible.Name.find(caption) != std::wstring::npos) return true;
      }
      return false;
    };
    const auto heard = run.HearUntil([&](const auto& events) {
      return fresh(events, EVENT_OBJECT_NAMECHANGE) && fresh(events, kLiveRegionChanged);
    });
    if (!fresh(heard, EVENT_OBJECT_NAMECHANGE)) run.Fail(keys, L"no name change on the result with " + Shown(caption));
    if (!fresh(heard, kLiveRegionChanged)) run.Fail(keys, L"no live-region change on the result with " + Shown(caption));
    for (const WinEventSeen& seen : heard) {
      if (seen.Event == EVENT_OBJECT_FOCUS && seen.Hwnd != entry) run.Fail(keys, L"the focus went to " + run.NameOf(seen.Hwnd));
    }
    const AccessibleSeen result = AccessibleOfWindow(label);
    run.CheckName(keys, L"Label1", result, caption);
    if (result.Name.rfind(kResultName, 0) != 0) {
      run.Note(L"the result's annotated name \"" + std::wstring(kResultName) +
               L"...\" through MSAA (wine answers the caption alone; checked in wine's oleacc log instead)");
      if (const auto name = run.Annotated(keys, L"Label1's name", label, kNameProperty)) {
        const std::wstring said = kResultName + caption + (typed.Explained ? typed.Explained : L"");
        if (name->Text != said) {
          run.Fail(keys, L"Label1's name is annotated " + Shown(name->Text) + L", expected " + Shown(said));
        }
      }
    }
    // A polite live region, so that Narrator reads the change when the user pauses.
    if (const auto live = run.Annotated(keys, L"Label1's live setting", label, kLiveSettingProperty)) {
      if (live->Number != 1) run.Fail(keys, L"Label1's live setting is not polite (1)");
    }
    // The code is read whole from the entry: its value is all of its text.
    const AccessibleSeen code = AccessibleOfWindow(entry);
    const std::wstring typedText = TextOf(entry);
    if (!code.Value) run.Note(L"the entry's value");
    else if (*code.Value != typedText) run.Fail(keys, L"the entry's value is " + Shown(*code.Value) + L", its text " + Shown(typedText));
    run.CheckFocus(keys, L"Text2");
    run.Count(passed, failed);
  }
  // The value box's icon has a name.
  run.Press(L"{Enter}");
  if (const auto box = app.WaitForMessageBox(kPatience)) {
    if (HWND icon = MessageBoxIcon(box->Dialog)) {
      const AccessibleSeen seen = AccessibleOfWindow(icon);
      if (seen.Name != L"Informace") {
        if (!seen.Name.empty()) {
          run.Fail(L"{Enter}", L"the box's icon is " + Described(seen) + L", expected the name \"Informace\"");
        } else {
          run.Note(L"the message box icon's annotated name through MSAA (wine answers " + Described(seen) +
                   L"; checked in wine's oleacc log instead)");
          const auto name = run.Annotated(L"{Enter}", L"the box's icon's name", icon, kNameProperty);
          if (name && name->Text != L"Informace") run.Fail(L"{Enter}", L"the box's icon is named " + Shown(name->Text));
        }
      }
    } else {
      run.Fail(L"{Enter}", L"the value box shows no icon");
    }
    if (!app.PressOk(*box)) run.Fail(L"{Enter}", L"the box did not close on OK");
  } else {
    run.Fail(L"{Enter}", L"Enter showed no value box");
  }
  run.Count(passed, failed);
  run.Finish(passed, failed);
}

}  // namespace

void PlayKeyboardAndScreenReaderRuns(const Options& options, int& passed, int& failed) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  PlayAboutByKeyboard(options, passed, failed);
  PlayFramesAfterAClick(options, passed, failed);
  PlayResultWhileTyping(options, passed, failed);
  CoUninitialize();
}

}  // namespace tesavor::wintest
