// The main window at the dpi the driver runs at, and after WM_DPICHANGED moves it to a higher
// one: the entry on the capacitor's disc, the drawing from the artwork made for that dpi, and
// the controls and client area laid out for it.
#include "dpi_checks.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdlib>
#include <vector>

#include "app_under_test.h"
#include "check_group.h"
#include "console.h"
#include "screen_pixels.h"
#include "support.h"

namespace tesavor::wintest {
namespace {

// The main window's layout in twips: client area, entry and result label.
constexpr SIZE kClientTwips{3615, 3615};
constexpr RECT kEntryTwips{960, 1020, 960 + 735, 1020 + 285};
constexpr RECT kLabelTwips{0, 3240, 990, 3240 + 300};
// The drawing at 96 dpi, and its disc, in the drawing's pixels.
constexpr SIZE kDrawingPixels{224, 229};
constexpr POINT kDiscCentre{80, 70};
constexpr int kDiscRadius = 45;
// The exe's RCDATA resources: the drawing, and the same at double size.
constexpr int kDrawingId = 101;
constexpr int kDrawing2xId = 102;

int Scaled(int value, int from, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), from); }

// A rectangle at left/top with its width and height in pixels at dpi, as the window lays
// it out (left, top, width and height each converted on their own).
RECT LaidOut(const RECT& twips, UINT dpi) {
  const int left = Scaled(twips.left, 1440, dpi);
  const int top = Scaled(twips.top, 1440, dpi);
  return {left, top, left + Scaled(twips.right - twips.left, 1440, dpi),
          top + Scaled(twips.bottom - twips.top, 1440, dpi)};
}

std::wstring Describe(const RECT& r) {
  return L"(" + std::to_wstring(r.left) + L", " + std::to_wstring(r.top) + L")-(" +
         std::to_wstring(r.right) + L", " + std::to_wstring(r.bottom) + L")";
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A control's rectangle in its window's client area.
RECT InClient(HWND control) {
  RECT box{};
  GetWindowRect(control, &box);
  MapWindowPoints(nullptr, GetAncestor(control, GA_ROOT), reinterpret_cast<POINT*>(&box), 2);
  return box;
}

UINT ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

// The two pieces of artwork as the exe holds them, drawn by GDI+ as the program draws them.
class Artwork {
 public:
  explicit Artwork(const std::wstring& exe) {
    Gdiplus::GdiplusStartupInput input;
    started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    module_ = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }
  ~Artwork() {
    if (module_) FreeLibrary(module_);
    if (started_) Gdiplus::GdiplusShutdown(token_);
  }

  // The resource drawn at width by height over a plain background.
  Pixels Render(int id, int width, int height, COLORREF background) const {
    std::vector<BYTE> bytes = Bytes(id);
    return wintest::Render(width, height, [&](HDC dc) {
      HBRUSH brush = CreateSolidBrush(background);
      RECT all{0, 0, width, height};
      FillRect(dc, &all, brush);
      DeleteObject(brush);
      HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
      if (!memory || bytes.empty()) return;
      CopyMemory(GlobalLock(memory), bytes.data(), bytes.size());
      GlobalUnlock(memory);
      IStream* stream = nullptr;
      if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) return;
      {
        Gdiplus::Bitmap bitmap(stream);
        Gdiplus::Graphics graphics(dc);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        graphics.DrawImage(&bitmap, 0, 0, width, height);
      }
      stream->Release();
    });
  }

  bool Ready() const { return started_ && module_; }

 private:
  std::vector<BYTE> Bytes(int id) const {
    HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));
    if (!found) return {};
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module_, found)));
    return {data, data + SizeofResource(module_, found)};
  }

  ULONG_PTR token_ = 0;
  bool started_ = false;
  HMODULE module_ = nullptr;
};

class DpiRun {
 public:
  DpiRun(const std::wstring& exe, CheckGroup& group) : app_(exe), artwork_(exe), group_(group) {}

  void Play() {
    if (!group_.Expect(app_.Started(), L"the program did not open its window")) return;
    const UINT dpi = ScreenDpi();
    ExpectLayout(dpi, L"at " + std::to_wstring(dpi) + L" dpi");
    const UINT higher = dpi + 48;
    if (ChangeDpi(higher)) {
      ExpectLayout(higher, L"after WM_DPICHANGED to " + std::to_wstring(higher) + L" dpi");
    }
    group_.Expect(app_.CloseAndWaitForExit(kPatience), L"closing the main window did not end the program");
  }

 private:
  // The program gets WM_DPICHANGED as Windows sends it when the window moves to a monitor of
  // another dpi: the new dpi and the rectangle suggested for the window at it.
  bool ChangeDpi(UINT to) {
    HWND main = app_.Main();
    RECT window{};
    RECT client{};
    GetWindowRect(main, &window);
    GetClientRect(main, &client);
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    suggested_ = {window.left + 10, window.top + 10,
                  window.left + 10 + Scaled(kClientTwips.cx, 1440, to) + frameWidth,
                  window.top + 10 + Scaled(kClientTwips.cy, 1440, to) + frameHeight};
    // The message carries a pointer, which is not carried between processes: the rectangle
    // is put into the program's own memory.
    void* remote = VirtualAllocEx(app_.Process(), nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
    SIZE_T written = 0;
    if (!group_.Expect(remote && WriteProcessMemory(app_.Process(), remote, &suggested_,
                                                    sizeof(RECT), &written),
                       L"could not hand the program the suggested rectangle")) {
      return false;
    }
    DWORD_PTR result = 0;
    SendMessageTimeoutW(main, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(remote),
                        SMTO_ABORTIFHUNG, kPatience, &result);
    VirtualFreeEx(app_.Process(), remote, 0, MEM_RELEASE);
    RECT now{};
    GetWindowRect(main, &now);
    group_.Expect(Same(now, suggested_), L"after WM_DPICHANGED the window is at " + Describe(now) +
                                             L", suggested " + Describe(suggested_));
    WaitUntilIdle(main);
    return true;
  }

  void ExpectLayout(UINT dpi, const std::wstring& when) {
    HWND main = app_.Main();
    HWND entry = app_.Control(L"Text2");
    HWND label = app_.Control(L"Label1");
    HWND picture = app_.Control(L"Image1");
    if (!group_.Expect(entry && label && picture, L"no Text2, Label1 or Image1")) return;
    RECT client{};
    GetClientRect(main, &client);
    const RECT expectedClient{0, 0, Scaled(kClientTwips.cx, 1440, dpi),
                              Scaled(kClientTwips.cy, 1440, dpi)};
    group_.Expect(Same(client, expectedClient), when + L": client area " + Describe(client) +
                                                    L", expected " + Describe(expectedClient));
    const RECT entryBox = InClient(entry);
    group_.Expect(Same(entryBox, LaidOut(kEntryTwips, dpi)),
                  when + L": Text2 at " + Describe(entryBox) + L", expected " +
                      Describe(LaidOut(kEntryTwips, dpi)));
    const RECT labelBox = InClient(label);
    group_.Expect(Same(labelBox, LaidOut(kLabelTwips, dpi)),
                  when + L": Label1 at " + Describe(labelBox) + L", expected " +
                      Describe(LaidOut(kLabelTwips, dpi)));
    const RECT pictureBox = InClient(picture);
    const SIZE drawing{Scaled(kDrawingPixels.cx, 96, dpi), Scaled(kDrawingPixels.cy, 96, dpi)};
    group_.Expect(pictureBox.right - pictureBox.left == drawing.cx &&
                      pictureBox.bottom - pictureBox.top == drawing.cy,
                  when + L": Image1 is " + Describe(pictureBox) + L", expected " +
                      std::to_wstring(drawing.cx) + L" x " + std::to_wstring(drawing.cy));
    ExpectEntryOnDisc(entryBox, pictureBox, dpi, when);
    ExpectArtwork(picture, {entry, label}, drawing, dpi, when);
  }

  // Every corner of the entry lies inside the disc, a pixel in from its rim.
  void ExpectEntryOnDisc(const RECT& entry, const RECT& picture, UINT dpi, const std::wstring& when) {
    const double cx = picture.left + kDiscCentre.x * dpi / 96.0;
    const double cy = picture.top + kDiscCentre.y * dpi / 96.0;
    const double radius = (kDiscRadius - 1) * dpi / 96.0;
    const POINT corners[] = {{entry.left, entry.top},
                             {entry.right, entry.top},
                             {entry.left, entry.bottom},
                             {entry.right, entry.bottom}};
    bool inside = true;
    for (const POINT& corner : corners) {
      const double dx = corner.x - cx;
      const double dy = corner.y - cy;
      inside = inside && dx * dx + dy * dy < radius * radius;
    }
    group_.Expect(inside, when + L": the entry " + Describe(entry) + L" leaves the disc");
  }

  // The picture on the screen is nearer to the artwork meant for the dpi than to the other,
  // compared where the drawing is opaque and no control lies on it.
  void ExpectArtwork(HWND picture, std::vector<HWND> covering, SIZE size, UINT dpi,
                     const std::wstring& when) {
    if (!group_.Expect(artwork_.Ready(), L"the artwork could not be read from the exe")) return;
    RECT box{};
    GetWindowRect(picture, &box);
    SetForegroundWindow(app_.Main());
    SetCursorPos(0, 0);
    WaitUntilInputHandled(app_.Main());
    const Pixels single = artwork_.Render(kDrawingId, size.cx, size.cy, RGB(255, 255, 255));
    const Pixels onBlack = artwork_.Render(kDrawing2xId, size.cx, size.cy, RGB(0, 0, 0));
    const Pixels onWhite = artwork_.Render(kDrawing2xId, size.cx, size.cy, RGB(255, 255, 255));
    std::vector<RECT> covered;
    for (HWND control : covering) {
      RECT r{};
      GetWindowRect(control, &r);
      covered.push_back({r.left - box.left - 2, r.top - box.top - 2, r.right - box.left + 2,
                         r.bottom - box.top + 2});
    }
    auto opaque = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < size.cx && y < size.cy && onBlack.At(x, y) == onWhite.At(x, y);
    };
    long singleSum = 0;
    long doubleSum = 0;
    long counted = 0;
    const bool wantDouble = dpi >= 144;
    // The screen shows the new drawing once the window has repainted and wine has put its
    // pixels on the X screen: until then it may show the old one.
    const auto nearer = [&] {
      return counted > 0 && (wantDouble ? doubleSum < singleSum : singleSum < doubleSum);
    };
    WaitFor([&] {
      const Pixels seen = Capture({box.left, box.top}, size.cx, size.cy);
      singleSum = doubleSum = counted = 0;
      for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
          if (!opaque(x - 2, y - 2) || !opaque(x + 2, y - 2) || !opaque(x - 2, y + 2) ||
              !opaque(x + 2, y + 2) || !opaque(x, y)) {
            continue;
          }
          bool under = false;
          for (const RECT& r : covered) under = under || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
          if (under) continue;
          auto distance = [](COLORREF p, COLORREF q) {
            return std::abs(GetRValue(p) - GetRValue(q)) + std::abs(GetGValue(p) - GetGValue(q)) +
                   std::abs(GetBValue(p) - GetBValue(q));
          };
          singleSum += distance(seen.At(x, y), single.At(x, y));
          doubleSum += distance(seen.At(x, y), onWhite.At(x, y));
          ++counted;
        }
      }
      return nearer();
    });
    group_.Expect(nearer(), when + L": the drawing is not from the " +
                              (wantDouble ? L"double-size" : L"single-size") + L" artwork");
    if (counted > 0) {
      auto perPixel = [&](long sum) {
        const long tenths = sum * 10 / counted;
        return std::to_wstring(tenths / 10) + L"." + std::to_wstring(tenths % 10);
      };
      Print(L"     " + when + L": the drawing differs from the single-size artwork by " +
            perPixel(singleSum) + L", from the double-size by " + perPixel(doubleSum) +
            L" levels per pixel, over " + std::to_wstring(counted) + L" pixels");
    }
  }

  AppUnderTest app_;
  Artwork artwork_;
  CheckGroup& group_;
  RECT suggested_{};
};

}  // namespace

void CheckDpi(const std::wstring& exe, int& passed, int& failed) {
  CheckGroup group(L"dpi", passed, failed);
  DpiRun(exe, group).Play();
}

}  // namespace tesavor::wintest
