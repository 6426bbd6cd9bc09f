// The colour schemes the driver shows the program (high-contrast black and white, and schemes
// without the High Contrast setting that a user may pick), set in the registry for a program
// about to start, or in a running program's own process (wine keeps system colours per
// process) followed by WM_SYSCOLORCHANGE to every window; and the High Contrast setting as the
// running program reads it.
#include "system_colours.h"

#include <cstdio>

#include "colour_switch.h"

namespace tesavor::wintest {
namespace {

// Path below HKEY_CURRENT_USER, shared by the writer and the restorer so that both work on the
// same key.
constexpr wchar_t kColoursKey[] = L"Control Panel\\Colors";

// Each system colour the schemes set: its index, its name in the registry, and its value in
// each scheme, in the order of SchemeName.
struct SchemeRow {
  // A COLOR_* index, used both to look the row up and as the index handed on in a ColourScheme.
  int Index;
  const wchar_t* RegistryName;
  // Subscripted by the number of the SchemeName. A row given too few values still compiles and
  // leaves the rest 0, which is black, so a new scheme needs a value in every row as well as a
  // larger kSchemeCount.
  COLORREF In[kSchemeCount];
};
// Read down one column to get a scheme: for Dim, number 4, COLOR_WINDOW is RGB(24, 24, 24). Dark
// and DarkDimLink, numbers 1 and 3, differ only in the last row, COLOR_HOTLIGHT, so a change to
// any other value of one belongs in the other too. The order of the rows is the order of the list
// SchemeColours gives.
constexpr SchemeRow kSchemes[] = {
    {COLOR_SCROLLBAR,
     L"Scrollbar",
     {RGB(0, 0, 0), RGB(60, 60, 60), RGB(255, 255, 255), RGB(60, 60, 60), RGB(60, 60, 60),
      RGB(200, 200, 200)}},
    {COLOR_BACKGROUND,
     L"Background",
     {RGB(0, 0, 0), RGB(20, 20, 20), RGB(255, 255, 255), RGB(20, 20, 20), RGB(20, 20, 20),
      RGB(58, 110, 165)}},
    {COLOR_ACTIVECAPTION,
     L"ActiveTitle",
     {RGB(128, 0, 128), RGB(40, 40, 70), RGB(0, 0, 0), RGB(40, 40, 70), RGB(40, 40, 70),
      RGB(0, 84, 150)}},
    {COLOR_INACTIVECAPTION,
     L"InactiveTitle",
     {RGB(0, 128, 0), RGB(50, 50, 50), RGB(255, 255, 255), RGB(50, 50, 50), RGB(50, 50, 50),
      RGB(150, 150, 150)}},
    {COLOR_MENU,
     L"Menu",
     {RGB(0, 0, 0), RGB(43, 43, 43), RGB(255, 255, 255), RGB(43, 43, 43), RGB(43, 43, 43),
      RGB(188, 188, 188)}},
    {COLOR_WINDOW,
     L"Window",
     {RGB(0, 0, 0), RGB(32, 32, 32), RGB(255, 255, 255), RGB(32, 32, 32), RGB(24, 24, 24),
      RGB(255, 255, 255)}},
    {COLOR_WINDOWFRAME,
     L"WindowFrame",
     {RGB(255, 255, 255), RGB(90, 90, 90), RGB(0, 0, 0), RGB(90, 90, 90), RGB(90, 90, 90),
      RGB(100, 100, 100)}},
    {COLOR_MENUTEXT,
     L"MenuText",
     {RGB(255, 255, 255), RGB(230, 230, 230), RGB(0, 0, 0), RGB(230, 230, 230), RGB(230, 230, 230),
      RGB(0, 0, 0)}},
    {COLOR_WINDOWTEXT,
     L"WindowText",
     {RGB(255, 255, 255), RGB(230, 230, 230), RGB(0, 0, 0), RGB(230, 230, 230), RGB(235, 235, 235),
      RGB(0, 0, 0)}},
    {COLOR_CAPTIONTEXT,
     L"TitleText",
     {RGB(255, 255, 255), RGB(240, 240, 240), RGB(255, 255, 255), RGB(240, 240, 240),
      RGB(240, 240, 240), RGB(255, 255, 255)}},
    {COLOR_INACTIVECAPTIONTEXT,
     L"InactiveTitleText",
     {RGB(255, 255, 255), RGB(170, 170, 170), RGB(0, 0, 0), RGB(170, 170, 170), RGB(170, 170, 170),
      RGB(40, 40, 40)}},
    {COLOR_APPWORKSPACE,
     L"AppWorkSpace",
     {RGB(0, 0, 0), RGB(32, 32, 32), RGB(255, 255, 255), RGB(32, 32, 32), RGB(32, 32, 32),
      RGB(128, 128, 128)}},
    {COLOR_HIGHLIGHT,
     L"Hilight",
     {RGB(26, 235, 255), RGB(0, 120, 215), RGB(55, 0, 110), RGB(0, 120, 215), RGB(90, 170, 255),
      RGB(0, 90, 160)}},
    {COLOR_HIGHLIGHTTEXT,
     L"HilightText",
     {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255)}},
    {COLOR_BTNFACE,
     L"ButtonFace",
     {RGB(0, 0, 0), RGB(45, 45, 48), RGB(255, 255, 255), RGB(45, 45, 48), RGB(100, 100, 100),
      RGB(188, 188, 188)}},
    {COLOR_BTNSHADOW,
     L"ButtonShadow",
     {RGB(128, 128, 128), RGB(25, 25, 25), RGB(128, 128, 128), RGB(25, 25, 25), RGB(60, 60, 60),
      RGB(128, 128, 128)}},
    {COLOR_BTNHIGHLIGHT,
     L"ButtonHilight",
     {RGB(255, 255, 255), RGB(90, 90, 90), RGB(192, 192, 192), RGB(90, 90, 90), RGB(150, 150, 150),
      RGB(240, 240, 240)}},
    {COLOR_3DLIGHT,
     L"ButtonLight",
     {RGB(192, 192, 192), RGB(70, 70, 70), RGB(192, 192, 192), RGB(70, 70, 70), RGB(120, 120, 120),
      RGB(210, 210, 210)}},
    {COLOR_3DDKSHADOW,
     L"ButtonDkShadow",
     {RGB(255, 255, 255), RGB(10, 10, 10), RGB(0, 0, 0), RGB(10, 10, 10), RGB(30, 30, 30),
      RGB(64, 64, 64)}},
    {COLOR_GRAYTEXT,
     L"GrayText",
     {RGB(63, 242, 63), RGB(150, 150, 150), RGB(96, 0, 0), RGB(150, 150, 150), RGB(150, 150, 150),
      RGB(90, 90, 90)}},
    {COLOR_BTNTEXT,
     L"ButtonText",
     {RGB(255, 255, 255), RGB(230, 230, 230), RGB(0, 0, 0), RGB(230, 230, 230), RGB(20, 20, 20),
      RGB(0, 0, 0)}},
    {COLOR_INFOTEXT,
     L"InfoText",
     {RGB(255, 255, 255), RGB(230, 230, 230), RGB(0, 0, 0), RGB(230, 230, 230), RGB(230, 230, 230),
      RGB(0, 0, 0)}},
    {COLOR_INFOBK,
     L"InfoWindow",
     {RGB(0, 0, 0), RGB(50, 50, 50), RGB(255, 255, 255), RGB(50, 50, 50), RGB(50, 50, 50),
      RGB(255, 255, 225)}},
    {COLOR_HOTLIGHT,
     L"HotTrackingColor",
     {RGB(255, 255, 0), RGB(120, 190, 255), RGB(0, 0, 159), RGB(0, 0, 128), RGB(255, 200, 80),
      RGB(0, 0, 170)}},
};

// The form the registry values take: decimal red, green and blue with single spaces, so RGB(58,
// 110, 165) becomes "58 110 165". The longest, "255 255 255", needs 12 units with its terminator
// and fits the 16.
std::wstring RegistryText(COLORREF colour) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%u %u %u", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

// Null for an index that has no row in kSchemes. WriteRegistryColours uses the name unchecked, so
// the schemes given to it must keep to the indices of the table.
const wchar_t* RegistryNameOf(int index) {
  for (const SchemeRow& row : kSchemes) {
    if (row.Index == index) return row.RegistryName;
  }
  return nullptr;
}

// The process's LoadLibraryW and its kernel32 are those of every process of this wine: the
// program's thread can start at this address.
LPTHREAD_START_ROUTINE LoadLibraryAddress() {
  // LoadLibraryW takes one pointer and returns a pointer-sized value, which is close enough to a
  // thread's start routine to serve as one. The step through void* keeps compilers from warning
  // about a cast between unlike function types.
  return reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
}

// Runs start(argument) on a new thread of the process, with argument's bytes copied into the
// process's memory; gives the thread's exit code, or nothing.
bool RunRemote(HANDLE process, LPTHREAD_START_ROUTINE start, const void* argument,
               std::size_t size, DWORD& exitCode) {
  // A pointer of this process means nothing in the other one, so the bytes get a block there and
  // the thread receives that block's address. Only the bytes themselves are copied: an argument
  // holding pointers would not work.
  void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote) return false;
  SIZE_T written = 0;
  bool ran = false;
  // The thread starts only when the whole argument has arrived; a partial copy counts as a
  // failure.
  if (WriteProcessMemory(process, remote, argument, size, &written) && written == size) {
    if (HANDLE thread = CreateRemoteThread(process, nullptr, 0, start, remote, 0, nullptr)) {
      // The exit code is asked for only after the thread has ended, since a running thread would
      // give STILL_ACTIVE instead. When the wait does not succeed within 30 seconds, exitCode
      // keeps the caller's value and the answer is false.
      ran = WaitForSingleObject(thread, 30000) == WAIT_OBJECT_0 &&
            GetExitCodeThread(thread, &exitCode);
      CloseHandle(thread);
    }
  }
  // The block goes once the call is over, so a function started this way may read its argument
  // only while it runs and must copy what it wants to keep.
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return ran;
}

std::wstring SwitchDllPath() {
  wchar_t own[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::wstring path = own;
  // Keeps the folder with its trailing separator: "D:\t\run.exe" has its last backslash at 4 and
  // is cut to the 5 characters "D:\t\". Without any separator npos + 1 wraps to 0 and the bare DLL
  // name is left.
  path.resize(path.find_last_of(L"\\/") + 1);
  return path + L"tesavor_colour_switch.dll";
}

// Runs the colour-switching DLL's function in the program, on a thread of its own, with a
// copy of the argument's bytes; true when it answered 0. The error is set when the DLL could
// not be had.
bool CallInProgram(HANDLE process, const char* function, const void* argument, std::size_t size,
                   std::wstring& error) {
  // Three steps: find the function in a copy loaded here, make the program load the same DLL, then
  // start a thread there at the matching address. The same file has the same layout in both
  // processes, so only the base differs.
  const std::wstring dll = SwitchDllPath();
  // The DLL is loaded here too, to find its function's offset from the DLL's base.
  HMODULE local = LoadLibraryW(dll.c_str());
  auto* found = local ? reinterpret_cast<BYTE*>(
                            reinterpret_cast<void*>(GetProcAddress(local, function)))
                      : nullptr;
  // Reached both when the DLL does not load and when it does not export the function; the error
  // text is the same for the two.
  if (!found) {
    error = L"cannot load " + dll;
    return false;
  }
  DWORD remoteBase = 0;
  // The size is in bytes and includes the terminating null, which LoadLibraryW needs to find the
  // end of the path in the copied block. The thread's exit code is what LoadLibraryW returned, the
  // DLL's base in the program, and 0 means it did not load. An exit code has 32 bits, so this
  // relies on a base that fits in them.
  if (!RunRemote(process, LoadLibraryAddress(), dll.c_str(), (dll.size() + 1) * sizeof(wchar_t),
                 remoteBase) || !remoteBase) {
    error = L"the program could not load " + dll;
    return false;
  }
  // With a local base of 0x10000000 and the function at 0x10001230 the offset is 0x1230; a remote
  // base of 0x00350000 then gives the start address 0x00351230.
  const auto offset = static_cast<DWORD>(found - reinterpret_cast<BYTE*>(local));
  DWORD result = 1;
  const auto start = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      static_cast<DWORD_PTR>(remoteBase + offset));
  // A false answer from here leaves error untouched, which is how the callers tell a function that
  // failed from a DLL that could not be had.
  return RunRemote(process, start, argument, size, result) && result == 0;
}

}  // namespace

// The enumerator's number picks the column, so the order of SchemeName and that of the values in
// each row must stay the same.
ColourScheme SchemeColours(SchemeName name) {
  ColourScheme scheme;
  for (const SchemeRow& row : kSchemes) {
    scheme.push_back({row.Index, row.In[static_cast<int>(name)]});
  }
  return scheme;
}

// Only the indices of the given scheme are used, not its colours. The result has the same order
// and can itself be given to SwitchRunningColours or WriteRegistryColours.
ColourScheme CurrentColours(const ColourScheme& like) {
  ColourScheme now;
  for (const SystemColour& colour : like) now.push_back({colour.Index, GetSysColor(colour.Index)});
  return now;
}

COLORREF ColourOf(const ColourScheme& scheme, int index) {
  for (const SystemColour& colour : scheme) {
    if (colour.Index == index) return colour.Colour;
  }
  // The fallback is the colour as the driver's own process has it, not as the running program may
  // have been made to see it.
  return GetSysColor(index);
}

// Reads each old value just before overwriting it, so an index must occur once in the scheme: a
// second entry would record the value just written as the old one. When the key cannot be opened,
// nothing is written and the list is empty, which makes the later restore change nothing.
std::vector<std::pair<std::wstring, std::wstring>> WriteRegistryColours(const ColourScheme& scheme) {
  std::vector<std::pair<std::wstring, std::wstring>> before;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kColoursKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return before;
  }
  for (const SystemColour& colour : scheme) {
    const wchar_t* name = RegistryNameOf(colour.Index);
    wchar_t old[64] = {};
    // In bytes, and overwritten by the query with the size of what it found, so it is set anew for
    // each colour.
    DWORD size = sizeof old;
    DWORD type = 0;
    const bool had = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(old),
                                      &size) == ERROR_SUCCESS && type == REG_SZ;
    // An empty text marks a colour with no string value before; RestoreRegistryColours deletes the
    // value then instead of writing one.
    before.emplace_back(name, had ? std::wstring(old) : std::wstring());
    const std::wstring text = RegistryText(colour.Colour);
    // The registry wants the size in bytes with the terminator: "0 0 0" is 5 units and 1 more, 12
    // bytes.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
  return before;
}

void RestoreRegistryColours(const std::vector<std::pair<std::wstring, std::wstring>>& before) {
  HKEY key = nullptr;
  // Opens the key without creating it, since a missing key holds no values to put back.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kColoursKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
  for (const auto& [name, text] : before) {
    if (text.empty()) {
      // Takes away a value that the scheme added, so that programs started later get the system's
      // default again.
      RegDeleteValueW(key, name.c_str());
    } else {
      RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
  }
  RegCloseKey(key);
}

bool SwitchRunningColours(HANDLE process, const ColourScheme& scheme, std::wstring& error) {
  ColourRequest request;
  for (const SystemColour& colour : scheme) {
    // The request has fixed arrays because it is copied to the program as plain bytes; stopping at
    // kMost keeps the copying inside them.
    if (request.Count == ColourRequest::kMost) break;
    request.Indices[request.Count] = colour.Index;
    request.Colours[request.Count] = colour.Colour;
    ++request.Count;
  }
  if (!CallInProgram(process, "SwitchColours", &request, sizeof request, error)) {
    // Callers pass an empty error: text left from an earlier call would be kept here as the
    // reason.
    if (error.empty()) error = L"SetSysColors in the program failed";
    return false;
  }
  // As Windows does after SetSysColors: every top-level window hears of it.
  DWORD_PTR ignored = 0;
  // Sent only after the colours are set, because a window reads them again while it handles the
  // message. The 5 seconds apply to each window in turn, and the outcome is not looked at: true
  // means that the colours were switched, not that every window answered.
  SendMessageTimeoutW(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
  return true;
}

bool SetRunningHighContrast(HANDLE process, bool on, std::wstring& error) {
  // A plain LONG, 1 or 0, since its bytes are what the function in the program receives.
  const LONG reported = on ? 1 : 0;
  if (!CallInProgram(process, "ReportHighContrast", &reported, sizeof reported, error)) {
    if (error.empty()) {
      error = L"no import of SystemParametersInfoW to redirect in the program (one that does "
              L"not import it cannot read the High Contrast setting)";
    }
    return false;
  }
  DWORD_PTR ignored = 0;
  // Follows the redirection, so that a program asking again on this message already gets the new
  // answer. The wParam names the setting that changed, for windows that look only at some of them.
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0, SMTO_ABORTIFHUNG,
                      5000, &ignored);
  return true;
}

}  // namespace tesavor::wintest
