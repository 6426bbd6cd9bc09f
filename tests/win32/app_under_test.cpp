// The running Tesavor as the tests see it from outside: its process, its windows and
// controls found by title, class and name tag, their texts, and its message boxes.
#include "app_under_test.h"

#include "console.h"
#include "screen_pixels.h"
#include "support.h"

namespace tesavor::wintest {
namespace {

// What to look for and what was found, handed to CollectTopLevel through the enumeration's LPARAM.
// A null ClassName or Title leaves that test out; Found keeps the order of the enumeration, whose
// first window callers take.
struct Search {
  DWORD ProcessId;
  const wchar_t* ClassName;
  const wchar_t* Title;
  std::vector<HWND> Found;
};

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  // The process, visibility and class tests come before the title, because reading a title sends a
  // message that can wait up to kPatience for an answer.
  if (pid != search.ProcessId || !IsWindowVisible(hwnd)) return TRUE;
  wchar_t className[64] = {};
  GetClassNameW(hwnd, className, 64);
  if (search.ClassName && lstrcmpW(className, search.ClassName) != 0) return TRUE;
  if (search.Title && TextOf(hwnd) != search.Title) return TRUE;
  search.Found.push_back(hwnd);
  return TRUE;
}

struct ChildSearch {
  std::wstring Property;
  HWND Found;
};

// Returning FALSE ends the enumeration, so the first control that carries the property wins and
// Found stays null when none does.
BOOL CALLBACK FindTagged(HWND hwnd, LPARAM data) {
  auto& search = *reinterpret_cast<ChildSearch*>(data);
  if (GetPropW(hwnd, search.Property.c_str())) {
    search.Found = hwnd;
    return FALSE;
  }
  return TRUE;
}

struct IconSearch {
  HWND Found;
};

BOOL CALLBACK FindIconStatic(HWND hwnd, LPARAM data) {
  wchar_t className[16] = {};
  GetClassNameW(hwnd, className, 16);
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  // SS_TYPEMASK drops the flags that may be combined with the static's type, so an icon static is
  // recognised whatever else its style holds.
  if (lstrcmpiW(className, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON &&
      IsWindowVisible(hwnd)) {
    reinterpret_cast<IconSearch*>(data)->Found = hwnd;
    return FALSE;
  }
  return TRUE;
}

struct Others {
  DWORD ProcessId;
  std::vector<HWND> Found;
};

BOOL CALLBACK CollectOthers(HWND hwnd, LPARAM data) {
  auto& others = *reinterpret_cast<Others*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  // The tests' own windows are left out too, not just those of the given process.
  if (pid != others.ProcessId && pid != GetCurrentProcessId() && IsWindowVisible(hwnd)) {
    others.Found.push_back(hwnd);
  }
  return TRUE;
}


// Which icon the box shows: its icon static's pixels against the system icons drawn here.
std::wstring IconOf(HWND dialog) {
  const int kIconSide = GetSystemMetrics(SM_CXICON);
  HWND icon = MessageBoxIcon(dialog);
  if (!icon) return L"none";
  if (!SendMessageW(icon, STM_GETICON, 0, 0)) return L"none";
  POINT origin{0, 0};
  ClientToScreen(icon, &origin);
  // Until the icon is painted its place shows the background, which is what "none" looks like:
  // a box that has an icon shows one of the system's icons in the end.
  std::wstring best = L"unrecognised";
  // Minus one stands for no comparison made yet; a real difference is zero or more.
  long bestDifference = -1;
  WaitFor([&] {
    const Pixels seen = Capture(origin, kIconSide, kIconSide);
    const struct {
      const wchar_t* Name;
      HICON Icon;
    } candidates[] = {{L"information", LoadIconW(nullptr, IDI_INFORMATION)},
                      {L"warning", LoadIconW(nullptr, IDI_WARNING)},
                      {L"none", nullptr}};
    // Each round starts anew, so that a match from an earlier capture cannot outlive the pixels it
    // came from.
    bestDifference = -1;
    for (const auto& candidate : candidates) {
      const long difference =
          Difference(seen, RenderIcon(candidate.Icon, kIconSide, seen.Colors[0]));
      if (bestDifference < 0 || difference < bestDifference) {
        bestDifference = difference;
        best = candidate.Name;
      }
    }
    // A close match: on average less than 4 levels per channel and pixel.
    return best != L"none" && bestDifference < 4L * 3 * kIconSide * kIconSide;
  });
  // When the patience runs out the last round still counts: a close match with the bare background
  // gives "none", anything further off "unrecognised". With icons 32 pixels wide the limit is 4 *
  // 3 * 32 * 32 = 12288.
  return bestDifference >= 0 && bestDifference < 4L * 3 * kIconSide * kIconSide ? best : L"unrecognised";
}

}  // namespace

HWND MessageBoxIcon(HWND dialog) {
  IconSearch search{nullptr};
  EnumChildWindows(dialog, FindIconStatic, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// Sends WM_GETTEXT itself, since GetWindowText does not fetch the text of a control in another
// process. The timeout keeps a hung program from hanging the tests. Texts longer than 2047
// characters are cut.
std::wstring TextOf(HWND window) {
  wchar_t buffer[2048] = {};
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(buffer),
                           SMTO_ABORTIFHUNG, kPatience, &length)) {
    return L"<no answer>";
  }
  return std::wstring(buffer, length);
}

// A wait that runs out is printed but not reported to the caller, who gets the lines written so
// far.
std::vector<std::wstring> SettledHandOvers(const AppUnderTest& app, const std::wstring& log) {
  if (!WaitFor([&] { return app.ProgramsEnded(); })) Print(L"     wait: a program the app started is still running");
  std::vector<std::wstring> lines;
  // Counted only after the wait above: a number taken earlier could miss a program started
  // meanwhile, and the log would seem complete too soon.
  const auto started = static_cast<std::size_t>(app.ProgramsStarted());
  if (!WaitFor([&] { return (lines = FileLines(log)).size() >= started; })) {
    Print(L"     wait: the app started " + std::to_wstring(started) + L" programs, the opener wrote " +
          std::to_wstring(lines.size()) + L" lines");
  }
  return lines;
}

std::vector<HWND> VisibleTopLevelsOutside(DWORD processId) {
  Others others{processId, {}};
  EnumWindows(CollectOthers, reinterpret_cast<LPARAM>(&others));
  return others.Found;
}

AppUnderTest::AppUnderTest(const std::wstring& exe) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Quoted so that a path with spaces stays one argument, and held in a string of its own because
  // CreateProcessW may write into the buffer.
  std::wstring commandLine = L"\"" + exe + L"\"";
  // In a job from its first instruction, so that every program it starts is counted.
  job_ = CreateJobObjectW(nullptr, nullptr);
  // On failure mainWindow_ stays null, which is how Started() tells the caller.
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, nullptr, &startup, &process_)) {
    return;
  }
  if (job_) AssignProcessToJobObject(job_, process_.hProcess);
  ResumeThread(process_.hThread);
  WaitForInputIdle(process_.hProcess, kPatience);
  WaitFor([&] {
    // The About window has the same class, so only the title tells the main window apart.
    const auto found = TopLevels(L"TesavorWindow", L"Tesavor");
    if (!found.empty()) mainWindow_ = found.front();
    return mainWindow_ != nullptr;
  });
  // Ready for input once the window is in front and its thread has handled what came first.
  if (mainWindow_) {
    WaitFor([&] { return InFront(); });
    WaitUntilIdle(mainWindow_);
  }
}

AppUnderTest::~AppUnderTest() {
  if (!process_.hProcess) return;
  // A zero timeout only asks whether the process still runs. One that does is ended and waited
  // for, so that a test's program does not linger into the next.
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, kPatience);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
  if (job_) CloseHandle(job_);
}

namespace {

// Without a job, or when the query fails, the counts stay zero.
JOBOBJECT_BASIC_ACCOUNTING_INFORMATION Accounting(HANDLE job) {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
  if (job) QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info, nullptr);
  return info;
}

}  // namespace

// TotalProcesses also counts processes that have ended, and the program itself: a total of 3 means
// 2 programs started.
int AppUnderTest::ProgramsStarted() const {
  const auto info = Accounting(job_);
  return info.TotalProcesses > 0 ? static_cast<int>(info.TotalProcesses) - 1 : 0;
}

bool AppUnderTest::ProgramsEnded() const {
  // The program itself, while it runs, is the one process left.
  const bool running = WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
  // With the program running and one helper left, 2 processes are active and the answer is false;
  // it turns true at 1, or at 0 once the program has ended too.
  return Accounting(job_).ActiveProcesses == (running ? 1u : 0u);
}

std::vector<HWND> AppUnderTest::TopLevels(const wchar_t* className, const wchar_t* title) const {
  Search search{process_.dwProcessId, className, title, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

std::vector<HWND> AppUnderTest::AboutWindows() const {
  return TopLevels(L"TesavorWindow", L"O programu tesavor");
}

// "Form2.Label4" loses its six-character prefix and is looked up as "Label4" in the first About
// window; without an open one the result is null. Other names are searched in the main window.
HWND AppUnderTest::Control(const std::wstring& name) const {
  HWND parent = mainWindow_;
  std::wstring controlName = name;
  if (name.rfind(L"Form2.", 0) == 0) {
    const auto about = AboutWindows();
    if (about.empty()) return nullptr;
    parent = about.front();
    controlName = name.substr(6);
  }
  ChildSearch search{L"Tesavor.Name." + controlName, nullptr};
  EnumChildWindows(parent, FindTagged, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

std::optional<POINT> AppUnderTest::ClickablePoint(HWND control) const {
  RECT box{};
  GetWindowRect(control, &box);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  // The centre first, then a grid over the control.
  POINT centre{box.left + width / 2, box.top + height / 2};
  if (WindowFromPoint(centre) == control) return centre;
  // Steps of sixteenths from 1 to 15 leave out the control's edges: for a width of 160 the columns
  // lie 10 to 150 pixels from the left.
  for (int row = 1; row < 16; ++row) {
    for (int column = 1; column < 16; ++column) {
      POINT at{box.left + width * column / 16, box.top + height * row / 16};
      if (WindowFromPoint(at) == control) return at;
    }
  }
  return std::nullopt;
}

// Asks the window what lies at each point instead of computing the box from system metrics. The
// scan runs down from the top right corner, over at most 40 rows and 80 columns of pixels.
std::optional<POINT> AppUnderTest::CloseBoxPoint(HWND window) const {
  RECT box{};
  GetWindowRect(window, &box);
  for (int y = box.top; y < box.top + 40 && y < box.bottom; y += 2) {
    for (int x = box.right - 1; x > box.right - 80 && x > box.left; x -= 2) {
      // Reset for each point, so that an unanswered message does not count as a hit.
      DWORD_PTR hit = 0;
      SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, kPatience, &hit);
      // The scan meets the close box at its upper right first, so the point is moved 3 pixels left
      // and down, into the box.
      if (hit == HTCLOSE) return POINT{x - 3, y + 3};
    }
  }
  return std::nullopt;
}

// Matches the dialog class with no regard to the title, so the first visible dialog of the program
// is taken for the message box.
std::optional<MessageBoxSeen> AppUnderTest::WaitForMessageBox(DWORD timeoutMs) const {
  std::vector<HWND> boxes;
  if (!WaitFor([&] { return !(boxes = TopLevels(L"#32770", nullptr)).empty(); }, timeoutMs)) {
    return std::nullopt;
  }
  HWND dialog = boxes.front();
  HWND text = GetDlgItem(dialog, 0xFFFF);
  return MessageBoxSeen{dialog, TextOf(dialog), IconOf(dialog), text ? TextOf(text) : L"<no text>"};
}

// Returns at once when no box is open. With one open, reading it can still take time, as IconOf
// waits for the icon to be painted.
std::optional<MessageBoxSeen> AppUnderTest::MessageBoxNow() const {
  return TopLevels(L"#32770", nullptr).empty() ? std::nullopt : WaitForMessageBox(0);
}

// Without a foreground window pid stays 0 and the answer is false.
bool AppUnderTest::InFront() const {
  DWORD pid = 0;
  GetWindowThreadProcessId(GetForegroundWindow(), &pid);
  return pid == process_.dwProcessId;
}

bool AppUnderTest::PressOk(const MessageBoxSeen& box) const {
  HWND ok = GetDlgItem(box.Dialog, IDOK);
  // A box with OK as its single button can give that button the id IDCANCEL.
  if (!ok) ok = GetDlgItem(box.Dialog, IDCANCEL);
  // Read before the click, because a destroyed box can no longer be asked for its owner.
  HWND owner = GetWindow(box.Dialog, GW_OWNER);
  // Posted rather than sent, so that the call returns at once and the wait below keeps its time
  // limit.
  if (ok) PostMessageW(ok, BM_CLICK, 0, 0);
  if (!WaitFor([&] { return !IsWindow(box.Dialog) || !IsWindowVisible(box.Dialog); })) return false;
  // The box has gone once its owner takes input again and a window of the program is in front.
  WaitFor([&] { return (!owner || IsWindowEnabled(owner)) && InFront(); });
  if (owner) WaitUntilIdle(owner);
  return true;
}

// False when no process was started or it is still running after timeoutMs; the destructor then
// ends it. SC_CLOSE is posted so that a program slow to close cannot block the caller beyond that
// time.
bool AppUnderTest::CloseAndWaitForExit(DWORD timeoutMs) {
  if (!process_.hProcess) return false;
  PostMessageW(mainWindow_, WM_SYSCOMMAND, SC_CLOSE, 0);
  return WaitForSingleObject(process_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

std::vector<RECT> ControlsOnDrawing(const AppUnderTest& app, const RECT& drawing) {
  std::vector<RECT> covered;
  for (const wchar_t* name : {L"Text2", L"Label1"}) {
    RECT r = ScreenRect(app.Control(name));
    // From screen to drawing coordinates: with the drawing's left at 100, a control from 110 to
    // 150 becomes 10 to 50, then 8 to 52 once widened.
    OffsetRect(&r, -drawing.left, -drawing.top);
    InflateRect(&r, 2, 2);
    covered.push_back(r);
  }
  return covered;
}

}  // namespace tesavor::wintest
