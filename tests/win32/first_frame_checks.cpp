// The main window's first frame at 96 dpi: its drawing is the artwork's own pixels, exactly as
// ImageMagick decodes the GIF at build time, over a dialog face unlike the GIF's transparent
// colour, and no GDI+ is in the process when it shows: the program decoded the GIF itself.
#include "first_frame_checks.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "app_under_test.h"
#include "check_group.h"
#include "console.h"
#include "screen_pixels.h"
#include "support.h"
#include "system_colours.h"

namespace tesavor::wintest {
namespace {

// A face the program's own colours stand out from, and no colour of the GIF's.
constexpr COLORREF kFace = RGB(212, 208, 200);

// The artwork's pixels, row by row: RGB and whether it is opaque.
struct Artwork {
  int Width = 0;
  int Height = 0;
  std::vector<COLORREF> Colours;
  std::vector<bool> Opaque;
};

std::wstring Folder() {
  wchar_t own[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::wstring path = own;
  path.resize(path.find_last_of(L"\\/") + 1);
  return path;
}

// The PAM (RGB_ALPHA, 8 bits) that the build made from resources/capacitor.gif beside the
// driver; nothing where it cannot be read.
std::optional<Artwork> ReadArtwork(const std::wstring& file) {
  std::ifstream in(file.c_str(), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t end = bytes.find("ENDHDR\n");
  if (bytes.rfind("P7\n", 0) != 0 || end == std::string::npos) return std::nullopt;
  std::istringstream header(bytes.substr(3, end - 3));
  Artwork artwork;
  int depth = 0;
  int maximum = 0;
  for (std::string key; header >> key;) {
    if (key == "WIDTH") header >> artwork.Width;
    else if (key == "HEIGHT") header >> artwork.Height;
    else if (key == "DEPTH") header >> depth;
    else if (key == "MAXVAL") header >> maximum;
    else header.ignore(1 << 10, '\n');
  }
  const std::size_t count = static_cast<std::size_t>(artwork.Width) * artwork.Height;
  const std::size_t at = end + 7;
  if (depth != 4 || maximum != 255 || count == 0 || bytes.size() != at + 4 * count) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const auto* p = reinterpret_cast<const BYTE*>(bytes.data() + at + 4 * i);
    artwork.Colours.push_back(RGB(p[0], p[1], p[2]));
    artwork.Opaque.push_back(p[3] == 255);
  }
  return artwork;
}

bool Loaded(DWORD processId, const wchar_t* module) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  MODULEENTRY32W entry{sizeof entry};
  bool found = false;
  for (BOOL more = Module32FirstW(snapshot, &entry); more && !found;
       more = Module32NextW(snapshot, &entry)) {
    found = lstrcmpiW(entry.szModule, module) == 0;
  }
  CloseHandle(snapshot);
  return found;
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// How many pixels of the picture on the screen differ from the artwork over the face, where
// no control lies on it; the first of them in where.
int Differing(const Pixels& seen, const Artwork& artwork, const std::vector<RECT>& covered,
              std::wstring& where) {
  int differing = 0;
  for (int y = 0; y < artwork.Height; ++y) {
    for (int x = 0; x < artwork.Width; ++x) {
      bool under = false;
      for (const RECT& r : covered) under = under || PtInRect(&r, POINT{x, y});
      if (under) continue;
      const std::size_t i = static_cast<std::size_t>(y) * artwork.Width + x;
      const COLORREF wanted = artwork.Opaque[i] ? artwork.Colours[i] : kFace;
      if (x < seen.Width && y < seen.Height && seen.At(x, y) == wanted) continue;
      if (differing++ == 0) {
        where = L"(" + std::to_wstring(x) + L", " + std::to_wstring(y) + L") is " +
                Hex(x < seen.Width && y < seen.Height ? seen.At(x, y) : 0) + L", the artwork's " +
                Hex(wanted);
      }
    }
  }
  return differing;
}

}  // namespace

void CheckFirstFrame(const std::wstring& exe, int& passed, int& failed) {
  if (ScreenDpi() != 96) return;  // scaled, the drawing is GDI+'s by design
  CheckGroup group(L"first frame", passed, failed);
  const std::wstring file = Folder() + L"capacitor.pam";
  const auto artwork = ReadArtwork(file);
  if (!group.Expect(artwork.has_value(), L"cannot read the artwork " + file)) return;
  // Read by the program as it starts.
  const auto before = WriteRegistryColours({{COLOR_BTNFACE, kFace}});
  {
    AppUnderTest app(exe);
    if (group.Expect(app.Started(), L"the program did not open its window")) {
      HWND picture = app.Control(L"Image1");
      if (group.Expect(picture != nullptr, L"no Image1")) {
        const RECT box = ScreenRect(picture);
        const std::vector<RECT> covered = ControlsOnDrawing(app, box);
        SetForegroundWindow(app.Main());
        int differing = 0;
        std::wstring where;
        WaitFor([&] {
          const Pixels seen = Capture({box.left, box.top}, box.right - box.left,
                                      box.bottom - box.top);
          differing = Differing(seen, *artwork, covered, where);
          return differing == 0;
        });
        const bool gdiplus = Loaded(app.ProcessId(), L"gdiplus.dll");
        Print(L"     the first frame's drawing: " + std::to_wstring(differing) +
              L" pixels unlike the artwork; gdiplus.dll " + (gdiplus ? L"loaded" : L"not loaded"));
        group.Expect(differing == 0, L"the first frame's drawing is not the artwork's pixels: " +
                                         std::to_wstring(differing) + L" differ, " + where);
        group.Expect(!gdiplus, L"gdiplus.dll is loaded by the first frame: the drawing was not "
                               L"decoded by the program itself");
      }
      group.Expect(app.CloseAndWaitForExit(kPatience),
                   L"closing the main window did not end the program");
    }
  }
  RestoreRegistryColours(before);
}

}  // namespace tesavor::wintest
