// Plays the shared user-step table against the real tesavor.exe with real keys and clicks,
// checking after each step the entry, the caption, the message box, the About windows and
// the addresses handed to the desktop; ends with "N passed, M failed". With --pose it hands
// over to the screenshot mode.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "about_keyboard.h"
#include "app_under_test.h"
#include "check_group.h"
#include "colour_checks.h"
#include "console.h"
#include "dpi_checks.h"
#include "entry_checks.h"
#include "first_frame_checks.h"
#include "growth_checks.h"
#include "hostile_checks.h"
#include "input.h"
#include "pose.h"
#include "support.h"
#include "system_colours.h"
#include "visual_style_checks.h"
#include "window_checks.h"
#include "user_steps.h"

namespace tesavor::wintest {
namespace {

using scenarios::ExpectedMessage;
using scenarios::Scenario;
using scenarios::StepKind;
using scenarios::UserStep;

// Plays one scenario of the table against its own AppUnderTest. Play resets the files and the
// clipboard, then for each step lets Perform send the input and Check compare the outcome. Perform
// leaves notes for Check in members: the window that took the input, the address on the About
// window's label and the number of other programs' windows. Every mismatch goes through Fail,
// which prints it and raises failures_, from which Play decides whether the step passed.
class ScenarioRun {
 public:
  ScenarioRun(const Options& options, const Scenario& scenario)
      : options_(options), scenario_(scenario), app_(options.Exe) {}

  // Plays every step; gives the number of failed checks and counts the passed steps.
  void Play(int& passed, int& failed) {
    // The flag and the log are files that outlast a scenario, so both are reset here; otherwise a
    // "fails" setting or logged addresses from the scenario before would count in this one.
    DeleteFileW(options_.FailsFlag.c_str());
    WriteFileText(options_.OpenedLog, "");
    SetClipboardText(L"5");  // what a Ctrl+V that got through would paste
    if (!app_.Started()) {
      // Fail needs a step to name, so front() here and back() after the loop rely on a scenario
      // having at least one step.
      Fail(scenario_.Steps.front(), L"the program did not open its window");
      ++failed;
      return;
    }
    for (const UserStep& step : scenario_.Steps) {
      // Cleared for each step, so a step counts once however much is wrong with it: three
      // mismatches print three FAIL lines but add one to failed.
      failures_ = 0;
      Perform(step);
      Check(step);
      (failures_ ? failed : passed) += 1;
    }
    // Closing the program counts as one more check after the steps, so a scenario of four steps
    // adds five to the totals.
    failures_ = 0;
    if (!app_.CloseAndWaitForExit(kPatience)) {
      Fail(scenario_.Steps.back(), L"closing the main window did not end the program");
    }
    (failures_ ? failed : passed) += 1;
  }

 private:
  void Fail(const UserStep& step, const std::wstring& what) {
    ++failures_;
    Print(L"FAIL " + Wide(scenario_.Name) + L" (line " + std::to_wstring(step.Line) + L", " +
          Wide(scenarios::KindName(step.Kind)) + L" " + Wide(step.Argument) + L"): " + what);
  }

  // A caption or message text of the table, with the locale's separator put in.
  std::wstring Localized(const std::string& text) const {
    // WithSeparator works on UTF-8, so the wide separator is converted first and the finished text
    // is widened again.
    return Wide(scenarios::WithSeparator(text, Utf8(std::wstring(1, options_.Separator))));
  }

  // The expected box as the table writes it, for messages.
  std::wstring Written(const ExpectedMessage& message) const {
    return Localized(message.Title) + L"|" + Wide(message.Icon) + L"|" + Localized(message.Text) +
           (message.TextIsPrefix ? L"..." : L"");
  }

  // Moves the focus only when another process has the foreground. If one of the program's own
  // windows is in front, perhaps the About window, it stays there and gets the keys.
  void EnsureForeground() {
    HWND foreground = GetForegroundWindow();
    DWORD pid = 0;
    GetWindowThreadProcessId(foreground, &pid);
    if (pid != app_.ProcessId()) SetForegroundWindow(app_.Main());
  }

  void Perform(const UserStep& step) {
    // Counted before the input, so that CheckOpened blames the step only for windows that came up
    // after it.
    othersBefore_ = VisibleTopLevelsOutside(app_.ProcessId()).size();
    // Only Type, Click and Slip set this again. After the other kinds it stays null, and
    // CheckMessage would then expect a box without an owner.
    inputWindow_ = nullptr;
    const std::wstring argument = Wide(step.Argument);
    switch (step.Kind) {
      case StepKind::Start:
        return;
      case StepKind::Type:
        EnsureForeground();
        // Read before the keys are sent, because a message box they bring up would itself become
        // the foreground window.
        inputWindow_ = GetForegroundWindow();
        if (!TypeKeys(argument)) Fail(step, L"unknown key name in the table");
        return;
      case StepKind::Paste:
        SetClipboardText(argument);
        EnsureForeground();
        // Selects from the start to the end of the focused entry and pastes over it, so the
        // argument replaces the old text instead of joining it.
        TypeKeys(L"{Home}{Shift+End}{Shift+Insert}");
        return;
      case StepKind::Click:
      case StepKind::Slip: {
        HWND control = app_.Control(argument);
        // The address is read from the label before the click and kept for later steps, since
        // CheckOpened compares every logged address with it.
        if (argument == L"Form2.Label4" && control) address_ = TextOf(control);
        const auto point = control ? app_.ClickablePoint(control) : std::nullopt;
        if (!point) return Fail(step, L"no visible control " + argument);
        inputWindow_ = GetAncestor(control, GA_ROOT);
        if (step.Kind == StepKind::Click) return ClickAt(*point);
        // Released just beyond the control's lower right corner.
        RECT box{};
        // The button goes down on the control and comes up 6 pixels right of and below its corner,
        // so the press starts on the control but the release misses it.
        GetWindowRect(control, &box);
        return PressAndRelease(*point, POINT{box.right + 6, box.bottom + 6});
      }
      case StepKind::Close: {
        const auto about = app_.AboutWindows();
        const auto point = about.empty() ? std::nullopt : app_.CloseBoxPoint(about.front());
        if (!point) return Fail(step, L"no close box of the About window");
        ClickAt(*point);
        return;
      }
      case StepKind::Desktop:
        // The setting is the mere presence of the file. It holds until another Desktop step
        // changes it or the next scenario's Play deletes the file.
        if (step.Argument == "fails") WriteFileText(options_.FailsFlag, "fail\n");
        else DeleteFileW(options_.FailsFlag.c_str());
        return;
    }
    // Each case above returns, so only a kind the switch does not know gets here.
    Fail(step, L"unknown step kind");
  }

  void CheckText(const UserStep& step, const wchar_t* what, const std::wstring& control,
                 const std::wstring& expected) {
    // The control is looked up once, but its text is read again on every try, so a text that
    // changes a little late still passes. A missing control ends up reported as <no control>.
    HWND hwnd = app_.Control(control);
    std::wstring seen;
    const bool same = WaitFor([&] {
      seen = hwnd ? TextOf(hwnd) : L"<no control>";
      return seen == expected;
    });
    if (!same) Fail(step, std::wstring(what) + L" " + Shown(seen) + L", expected " + Shown(expected));
  }

  void CheckMessage(const UserStep& step) {
    // With no message expected, the box is looked for once without waiting. One that is found is
    // reported and then dismissed, so that it does not block the input of the following steps.
    if (!step.Message) {
      if (auto box = app_.MessageBoxNow()) {
        Fail(step, L"unexpected message box " + Shown(box->Title) + L" " + Shown(box->Text));
        app_.PressOk(*box);
      }
      return;
    }
    const std::wstring title = Localized(step.Message->Title);
    const std::wstring icon = Wide(step.Message->Icon);
    const std::wstring text = Localized(step.Message->Text);
    const bool prefix = step.Message->TextIsPrefix;
    const auto box = app_.WaitForMessageBox(kPatience);
    if (!box) return Fail(step, L"no message box, expected " + Shown(Written(*step.Message)));
    if (box->Title != title) Fail(step, L"message title " + Shown(box->Title) + L", expected " + Shown(title));
    if (box->Icon != icon) Fail(step, L"message icon " + box->Icon + L", expected " + icon);
    // For a prefix only the first text.size() characters are compared. A box text shorter than the
    // prefix does not match.
    const bool textMatches = prefix ? box->Text.compare(0, text.size(), text) == 0 : box->Text == text;
    if (!textMatches) Fail(step, L"message text " + Shown(box->Text) + L", expected " + Shown(text + (prefix ? L"..." : L"")));
    // Modal to the window the click or the key went to: owned by it, which takes no input.
    HWND owner = GetWindow(box->Dialog, GW_OWNER);
    // A box owned by the wrong window is reported as that alone; whether the owner is disabled is
    // checked only when it is the right one.
    if (owner != inputWindow_) {
      Fail(step, L"the message box's owner is " + WindowName(owner) + L", expected " +
                     WindowName(inputWindow_));
    } else if (owner && IsWindowEnabled(owner)) {
      Fail(step, L"the message box's owner " + WindowName(owner) + L" still takes input");
    }
    // Pressed last, because the owner checks above need the dialog still open.
    if (!app_.PressOk(*box)) Fail(step, L"the message box did not close on OK");
  }

  std::wstring WindowName(HWND window) const {
    if (!window) return L"none";
    if (window == app_.Main()) return L"Form1";
    const auto about = app_.AboutWindows();
    if (!about.empty() && window == about.front()) return L"Form2";
    return L"another window " + Shown(TextOf(window));
  }

  void CheckAbout(const UserStep& step) {
    // No value means the table says nothing about the About windows, while 0 demands that none is
    // open.
    if (!step.About) return;
    const auto expected = static_cast<std::size_t>(*step.About);
    std::size_t seen = 0;
    if (!WaitFor([&] { return (seen = app_.AboutWindows().size()) == expected; })) {
      Fail(step, std::to_wstring(seen) + L" About windows, expected " + std::to_wstring(expected));
    }
  }

  void CheckOpened(const UserStep& step) {
    if (!step.Opened) return;
    const auto expected = static_cast<std::size_t>(*step.Opened);
    std::vector<std::wstring> opened;
    // Waits only until enough addresses are logged; the settled reading that follows is the one
    // judged, so a surplus hand-over is caught too. With 0 expected this wait ends at once. The
    // log is not emptied between steps here, so the expected number is a total since the scenario
    // began.
    WaitFor([&] { return (opened = FileLines(options_.OpenedLog)).size() >= expected; });
    opened = SettledHandOvers(app_, options_.OpenedLog);
    if (opened.size() != expected) {
      Fail(step, L"the address went to the desktop " + std::to_wstring(opened.size()) +
                     L" times, expected " + std::to_wstring(expected));
    }
    for (const std::wstring& address : opened) {
      if (address != address_) Fail(step, L"the desktop got " + Shown(address) + L", not " + Shown(address_));
    }
    // A failing opener shows nothing: no window of any other program came up.
    const std::size_t others = VisibleTopLevelsOutside(app_.ProcessId()).size();
    if (others > othersBefore_) Fail(step, L"a window of another program appeared");
  }

  // The message box is checked, and closed with OK, before the About windows and the log are
  // looked at.
  void Check(const UserStep& step) {
    if (step.Entry) CheckText(step, L"entry", L"Text2", Wide(*step.Entry));
    if (step.Caption) CheckText(step, L"caption", L"Label1", Localized(*step.Caption));
    CheckMessage(step);
    CheckAbout(step);
    CheckOpened(step);
  }

  // Both are references, so the options and the table must outlive the run; in wmain they are
  // locals that do.
  const Options& options_;
  const Scenario& scenario_;
  AppUnderTest app_;
  int failures_ = 0;
  std::wstring address_;
  std::size_t othersBefore_ = 0;
  HWND inputWindow_ = nullptr;  // the top-level window the step's click or keys went to
};

}  // namespace
}  // namespace tesavor::wintest

// Exit codes: 2 for too few arguments, 0 when nothing failed, 1 otherwise; with --pose, whatever
// the screenshot mode returns.
int wmain(int argc, wchar_t** argv) {
  using namespace tesavor::wintest;
  namespace scenarios = tesavor::scenarios;
  if (argc < 6) {
    Print(L"usage: driver TESAVOR.EXE USER-STEPS.TSV SEPARATOR OPENED-LOG FAILS-FLAG "
          L"[--dpi DPI] [--scheme high-contrast] [--pose DIR]");
    return 2;
  }
  // Only the first character of the separator argument is used.
  const Options options{argv[1], argv[2], argv[3][0], argv[4], argv[5]};
  int dpi = 96;  // the dpi the wine prefix is set to
  // Options are read in pairs from left to right, and a last one without a value is ignored.
  // --pose returns at once, so --scheme must stand before it to affect the pictures.
  for (int at = 6; at + 1 < argc; at += 2) {
    const std::wstring option = argv[at];
    // The pictures may be of the high-contrast black scheme.
    if (option == L"--scheme") WriteRegistryColours(SchemeColours(SchemeName::HighContrastBlack));
    if (option == L"--pose") return PoseForScreenshots(options.Exe, argv[at + 1]);
    if (option == L"--dpi") dpi = _wtoi(argv[at + 1]);
  }

  int passed = 0;
  int failed = 0;
  wchar_t separator[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  // The table's expected texts are built with the separator from the command line, so a locale
  // that differs would make captions and messages mismatch; this names the cause up front.
  if (separator == std::wstring(1, options.Separator)) {
    ++passed;
  } else {
    ++failed;
    Print(L"FAIL the user locale's decimal separator is " + Shown(separator) + L", expected " +
          Shown(std::wstring(1, options.Separator)));
  }
  HDC screen = GetDC(nullptr);
  // The dpi the screen reports must equal the one given with --dpi, or 96 without it.
  const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (screenDpi == dpi) {
    ++passed;
  } else {
    ++failed;
    Print(L"FAIL the screen is at " + std::to_wstring(screenDpi) + L" dpi, expected " +
          std::to_wstring(dpi));
  }
  // A row the table could not hold leaves its scenario out, and fails here.
  const scenarios::UserStepTable table = scenarios::ReadUserSteps(options.Table);
  for (const scenarios::TableError& error : table.Errors) {
    Print(L"FAIL user-steps.tsv: " + Wide(scenarios::Describe(error)));
    ++failed;
  }
  for (const scenarios::Scenario& scenario : table.Scenarios) {
    // Play only adds to the running totals, so the scenario's own result is whether failed has
    // grown since this point.
    const int failedBefore = failed;
    ScenarioRun(options, scenario).Play(passed, failed);
    Print((failed == failedBefore ? L"ok   " : L"FAIL ") + Wide(scenario.Name));
  }
  // The remaining groups add to the same two totals, which the last line prints and the exit code
  // reflects.
  PlayKeyboardAndScreenReaderRuns(options, passed, failed);
  CheckWindows(options.Exe, passed, failed);
  CheckDpi(options.Exe, passed, failed);
  CheckEntryFromOutside(options.Exe, options.Separator, passed, failed);
  CheckHostileMessages(options.Exe, passed, failed);
  CheckNoGrowth(options.Exe, passed, failed);
  CheckFirstFrame(options.Exe, passed, failed);  // before any colours are switched
  CheckColours(options.Exe, passed, failed);
  CheckVisualStyles(options.Exe, passed, failed);
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
