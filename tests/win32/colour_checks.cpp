// The program's colours judged from its pixels: the system's scheme at start and switched
// while it runs (high-contrast black and white, dark ones, grey ones that the program's own
// colours stand out from by less than 4.5:1), where every text of both windows and the entry
// must stand out from the pixels around it, and the drawing's outlines from the background;
// with High Contrast on, the texts are in the scheme's own colours; and the normal scheme,
// where the program's own colours show exactly as before and come back pixel for pixel.
#include "colour_checks.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "app_under_test.h"
#include "check_group.h"
#include "console.h"
#include "input.h"
#include "screen_pixels.h"
#include "support.h"
#include "system_colours.h"

namespace tesavor::wintest {
namespace {

constexpr double kTextContrast = 4.5;     // a text against its background
constexpr double kGraphicContrast = 3.0;  // a drawing's strokes against theirs
constexpr int kLeastInk = 12;             // pixels a legible text shows at the least

// The About window's texts, and its two lines in twips (x, top, bottom).
constexpr const wchar_t* kAboutTexts[] = {L"Form2.Label1", L"Form2.Label2", L"Form2.Label3",
                                          L"Form2.Label4", L"Form2.Label15", L"Form2.Label5"};
constexpr int kLineTwips[][3] = {{120, 1680, 2040}, {4200, 1680, 2040}};

double Linear(int level) {
  const double c = level / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF c) {
  return 0.2126 * Linear(GetRValue(c)) + 0.7152 * Linear(GetGValue(c)) +
         0.0722 * Linear(GetBValue(c));
}

double Contrast(COLORREF a, COLORREF b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::wstring Ratio(double ratio) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%.1f:1", ratio);
  return text;
}

// The window's client area as the screen shows it.
Pixels ClientPixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return Capture(origin, client.right, client.bottom);
}

Pixels ControlPixels(HWND control) {
  const RECT box = ScreenRect(control);
  return Capture({box.left, box.top}, box.right - box.left, box.bottom - box.top);
}

// The background a window draws: its client area's top left corner, where nothing lies.
COLORREF BackgroundOf(HWND window) {
  POINT corner{1, 1};
  ClientToScreen(window, &corner);
  return Capture(corner, 1, 1).At(0, 0);
}

COLORREF MostCommon(const Pixels& pixels) {
  std::map<COLORREF, int> counts;
  for (COLORREF c : pixels.Colors) ++counts[c];
  COLORREF best = 0;
  int most = -1;
  for (const auto& [colour, count] : counts) {
    if (count > most) most = count, best = colour;
  }
  return best;
}

// The colour most of the pixels within kAround of a pixel show: the ground a person reads that
// pixel against.
constexpr int kAround = 4;
COLORREF GroundAround(const Pixels& pixels, int x, int y) {
  std::vector<std::pair<COLORREF, int>> counts;
  for (int dy = -kAround; dy <= kAround; ++dy) {
    for (int dx = -kAround; dx <= kAround; ++dx) {
      if (x + dx < 0 || y + dy < 0 || x + dx >= pixels.Width || y + dy >= pixels.Height) continue;
      const COLORREF c = pixels.At(x + dx, y + dy);
      auto found = std::find_if(counts.begin(), counts.end(),
                                [c](const auto& entry) { return entry.first == c; });
      if (found == counts.end()) counts.emplace_back(c, 1);
      else ++found->second;
    }
  }
  return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
           return a.second < b.second;
         })->first;
}

// How many pixels stand out by at least the ratio from the background, and the best ratio.
struct Ink {
  int Pixels = 0;
  double Best = 1;
};
Ink InkOf(const Pixels& pixels, COLORREF background, double least) {
  Ink ink;
  for (COLORREF c : pixels.Colors) {
    const double ratio = Contrast(c, background);
    ink.Best = std::max(ink.Best, ratio);
    if (ratio >= least) ++ink.Pixels;
  }
  return ink;
}

// How many pixels stand out by at least the ratio from the ground around each (a pixel that is
// itself that ground, a plain area, is none), and the best ratio.
Ink TextInkOf(const Pixels& pixels, double least) {
  Ink ink;
  const COLORREF mostly = MostCommon(pixels);
  for (int y = 0; y < pixels.Height; ++y) {
    for (int x = 0; x < pixels.Width; ++x) {
      const COLORREF c = pixels.At(x, y);
      if (c == mostly) continue;  // the box's own ground is no text
      const double ratio = Contrast(c, GroundAround(pixels, x, y));
      ink.Best = std::max(ink.Best, ratio);
      if (ratio >= least) ++ink.Pixels;
    }
  }
  return ink;
}

bool Shows(const Pixels& pixels, COLORREF colour) {
  for (COLORREF c : pixels.Colors) {
    if (c == colour) return true;
  }
  return false;
}

int Dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// The schemes the running program is switched to in turn, and what each must make of the
// windows: which of them draw in the system's colours (the other keeps the program's own on
// the dialog face), and whether High Contrast reads on, when the texts must be in the
// scheme's own colours, the ones the user chose.
struct SwitchedLook {
  SchemeName Scheme;
  const wchar_t* Name;
  bool HighContrast;
  bool MainInSystemColours;
  bool AboutInSystemColours;
};
constexpr SwitchedLook kSwitchedLooks[] = {
    {SchemeName::HighContrastBlack, L"high-contrast black", false, true, true},
    {SchemeName::Dark, L"dark", false, true, true},
    {SchemeName::DarkDimLink, L"dark with a dim link colour", false, true, true},
    {SchemeName::Dim, L"dim grey", false, true, true},
    {SchemeName::Grey, L"light grey", false, false, true},
    {SchemeName::HighContrastWhite, L"high-contrast white", true, true, true},
};

// The checks of one look of the windows with what they found, made again until all hold (the
// program may still be painting) or the patience is spent.
struct Verdict {
  std::vector<std::pair<bool, std::wstring>> Checks;
  std::vector<std::wstring> Notes;
  bool Expect(bool holds, const std::wstring& what) {
    Checks.emplace_back(holds, what);
    return holds;
  }
  void Note(const std::wstring& text) { Notes.push_back(text); }
  bool AllHold() const {
    for (const auto& check : Checks) {
      if (!check.first) return false;
    }
    return true;
  }
};

class ColourRun {
 public:
  ColourRun(const std::wstring& exe, CheckGroup& group) : exe_(exe), group_(group) {}

  // A program started with the high-contrast scheme in the registry; then the normal scheme,
  // switched to each of kSwitchedLooks in turn and back, in one running program.
  void Play() {
    const ColourScheme highContrast = SchemeColours(SchemeName::HighContrastBlack);
    const ColourScheme normal = CurrentColours(highContrast);
    // wine keeps what SetSysColors set in a volatile branch that programs started later read
    // first: the program started with the scheme in the registry comes before any switch.
    const auto before = WriteRegistryColours(highContrast);
    {
      AppUnderTest app(exe_);
      if (group_.Expect(app.Started(), L"the program did not open its window in the "
                                       L"high-contrast scheme")) {
        if (const HWND about = OpenAboutBeside(app)) {
          const std::wstring when = L"started in the high-contrast black scheme";
          Judge([&](Verdict& v) { ExpectLegible(v, app, about, when); });
          ExpectFocusFrame(about, ColourOf(highContrast, COLOR_HIGHLIGHT), when);
          // The outlines are where the normal scheme shows them: the program is switched to it.
          const Pixels drawing = ControlPixels(app.Control(L"Image1"));
          const COLORREF background = BackgroundOf(app.Main());
          if (Switch(app, normal, L"normal", COLOR_BTNFACE, COLOR_BTNFACE)) {
            outlines_ = OutlinesOf(app);
            Judge([&](Verdict& v) { ExpectOutlines(v, drawing, background, when); });
          }
        }
        group_.Expect(app.CloseAndWaitForExit(10000), L"closing the main window did not end the program");
      }
    }
    RestoreRegistryColours(before);
    {
      AppUnderTest app(exe_);
      if (!group_.Expect(app.Started(), L"the program did not open its window")) return;
      const HWND about = OpenAboutBeside(app);
      if (!about) return;
      Judge([&](Verdict& v) { ExpectOwnColours(v, app, about); });
      const Pixels normalMain = ClientPixels(app.Main());
      const Pixels normalAbout = ClientPixels(about);
      bool highContrastOn = false;
      const SwitchedLook* shown = nullptr;
      for (const SwitchedLook& look : kSwitchedLooks) {
        if (look.HighContrast != highContrastOn) {
          if (!SetHighContrast(app, look.HighContrast, shown)) break;
          highContrastOn = look.HighContrast;
        }
        // Judged even where the backgrounds are not the expected ones: what a person gets.
        const ColourScheme scheme = SchemeColours(look.Scheme);
        if (!Switch(app, scheme, look.Name, WindowBackground(look.MainInSystemColours),
                    WindowBackground(look.AboutInSystemColours))) {
          break;
        }
        shown = &look;
        const std::wstring when = L"switched to the " + std::wstring(look.Name) + L" scheme";
        Judge([&](Verdict& v) {
          v.Note(L"     " + when + L":");
          if (look.MainInSystemColours) {
            ExpectMainLegible(v, app, when);
            ExpectOutlines(v, ControlPixels(app.Control(L"Image1")), BackgroundOf(app.Main()),
                           when);
          }
          if (look.AboutInSystemColours) ExpectAboutLegible(v, app, about, when);
          if (look.HighContrast) ExpectSchemeColours(v, app, scheme, when);
        });
      }
      std::wstring error;
      if (highContrastOn) {
        group_.Expect(SetRunningHighContrast(app.Process(), false, error), error);
      }
      if (group_.Expect(SwitchRunningColours(app.Process(), normal, error), error)) {
        const bool same = WaitFor([&] {
          return Difference(ClientPixels(app.Main()), normalMain) == 0 &&
                 Difference(ClientPixels(about), normalAbout) == 0;
        });
        group_.Expect(same, L"switched back to the normal scheme, the windows do not show as "
                            L"they did before");
      }
      group_.Expect(app.CloseAndWaitForExit(10000), L"closing the main window did not end the program");
    }
  }

 private:
  // Judges the windows' look until every check holds or the patience is spent; then prints
  // what was found and counts the checks.
  void Judge(const std::function<void(Verdict&)>& look) {
    Verdict verdict;
    WaitFor([&] {
      verdict = {};
      look(verdict);
      return verdict.AllHold();
    });
    for (const std::wstring& note : verdict.Notes) Print(note);
    for (const auto& [holds, what] : verdict.Checks) group_.Expect(holds, what);
  }

  // Opens the About window with a click on the drawing and puts it in the screen's upper left
  // corner and the main window in its lower right, so that both show whole at any dpi the
  // screen allows.
  HWND OpenAboutBeside(AppUnderTest& app) {
    HWND picture = app.Control(L"Image1");
    const auto point = picture ? app.ClickablePoint(picture) : std::nullopt;
    if (!group_.Expect(point.has_value(), L"no visible Image1")) return nullptr;
    ClickAt(*point);
    std::vector<HWND> about;
    WaitFor([&] { return !(about = app.AboutWindows()).empty(); });
    if (!group_.Expect(!about.empty(), L"the About window did not open")) return nullptr;
    SetWindowPos(about.front(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const RECT before = ScreenRect(app.Main());
    const int right = GetSystemMetrics(SM_CXSCREEN);
    const int bottom = GetSystemMetrics(SM_CYSCREEN);
    const POINT corner{right - (before.right - before.left), bottom - (before.bottom - before.top)};
    SetWindowPos(app.Main(), nullptr, corner.x, corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetCursorPos(right - 1, 0);  // over neither window
    const bool apart = WaitFor([&] {
      const RECT moved = ScreenRect(about.front());
      const RECT main = ScreenRect(app.Main());
      RECT overlap{};
      return moved.left == 0 && moved.top == 0 && main.left == corner.x && main.top == corner.y &&
             !IntersectRect(&overlap, &moved, &main);
    });
    group_.Expect(apart, L"the About window and the main window could not be put apart");
    return about.front();
  }

  static int WindowBackground(bool inSystemColours) {
    return inSystemColours ? COLOR_WINDOW : COLOR_BTNFACE;
  }

  // Switches the running program to the scheme, and expects both windows' backgrounds to take
  // the scheme's colours of those indexes; false when the switch could not be made.
  bool Switch(AppUnderTest& app, const ColourScheme& scheme, const wchar_t* name,
              int mainBackground, int aboutBackground) {
    std::wstring error;
    if (!group_.Expect(SwitchRunningColours(app.Process(), scheme, error), error)) return false;
    ExpectBackgrounds(app, ColourOf(scheme, mainBackground), ColourOf(scheme, aboutBackground),
                      std::wstring(L"switched to the ") + name + L" scheme");
    return true;
  }

  // Whether both windows come to show these backgrounds.
  bool ExpectBackgrounds(AppUnderTest& app, COLORREF main, COLORREF about,
                         const std::wstring& when) {
    const auto abouts = app.AboutWindows();
    COLORREF seenMain = 0;
    COLORREF seenAbout = 0;
    const bool reached = WaitFor([&] {
      seenMain = BackgroundOf(app.Main());
      seenAbout = abouts.empty() ? 0 : BackgroundOf(abouts.front());
      return seenMain == main && !abouts.empty() && seenAbout == about;
    });
    return group_.Expect(reached, when + L", the backgrounds are " + Hex(seenMain) + L" and " +
                                      Hex(seenAbout) + L", expected " + Hex(main) + L" and " +
                                      Hex(about));
  }

  // Turns High Contrast on or off in the running program; false when that could not be done.
  // Turned on alone, it must bring both windows into the system's colours of the scheme they
  // show, whatever their own colours.
  bool SetHighContrast(AppUnderTest& app, bool on, const SwitchedLook* shown) {
    std::wstring error;
    if (!group_.Expect(SetRunningHighContrast(app.Process(), on, error), error)) return false;
    if (on && shown) {
      const COLORREF window = ColourOf(SchemeColours(shown->Scheme), COLOR_WINDOW);
      ExpectBackgrounds(app, window, window,
                        L"with High Contrast turned on in the " + std::wstring(shown->Name) +
                            L" scheme");
    }
    return true;
  }

  // The normal scheme: the dialog face, and each of the program's own colours exactly.
  void ExpectOwnColours(Verdict& v, AppUnderTest& app, HWND about) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    v.Expect(BackgroundOf(app.Main()) == face && BackgroundOf(about) == face,
                  L"in the normal scheme the background is not the dialog face " + Hex(face));
    struct Own {
      const wchar_t* Control;
      COLORREF Colour;
    };
    const Own own[] = {{L"Label1", RGB(0, 0, 0)},          {L"Text2", RGB(255, 255, 255)},
                       {L"Text2", RGB(128, 128, 0)},       {L"Form2.Label1", RGB(128, 64, 0)},
                       {L"Form2.Label4", RGB(128, 64, 0)}, {L"Form2.Label15", RGB(192, 0, 0)}};
    for (const Own& expected : own) {
      HWND control = app.Control(expected.Control);
      v.Expect(control && Shows(ControlPixels(control), expected.Colour),
                    std::wstring(L"in the normal scheme ") + expected.Control + L" shows no " +
                        Hex(expected.Colour));
    }
  }

  // The drawing's outlines in the normal scheme: its near-black pixels, in the picture's own
  // coordinates, away from the controls that lie on it.
  std::vector<POINT> OutlinesOf(AppUnderTest& app) {
    std::vector<POINT> outlines;
    HWND picture = app.Control(L"Image1");
    if (!picture) return outlines;
    const RECT box = ScreenRect(picture);
    const Pixels pixels = ControlPixels(picture);
    const std::vector<RECT> covered = ControlsOnDrawing(app, box);
    for (int y = 0; y < pixels.Height; ++y) {
      for (int x = 0; x < pixels.Width; ++x) {
        bool under = false;
        for (const RECT& r : covered) under = under || PtInRect(&r, POINT{x, y});
        if (!under && Luminance(pixels.At(x, y)) < 0.02) outlines.push_back({x, y});
      }
    }
    return outlines;
  }

  // Every text of both windows, the entry and the lines stand out from what is around them.
  void ExpectLegible(Verdict& v, AppUnderTest& app, HWND about, const std::wstring& when) {
    v.Note(L"     " + when + L":");
    ExpectMainLegible(v, app, when);
    ExpectAboutLegible(v, app, about, when);
  }

  void ExpectMainLegible(Verdict& v, AppUnderTest& app, const std::wstring& when) {
    ExpectText(v, app, L"Label1", when);
    ExpectEntry(v, app, when);
  }

  void ExpectAboutLegible(Verdict& v, AppUnderTest& app, HWND about, const std::wstring& when) {
    for (const wchar_t* name : kAboutTexts) ExpectText(v, app, name, when);
    ExpectLines(v, about, when);
  }

  // A text against the pixels around it, each pixel against the colour most pixels near it
  // show (what lies behind a text may be other than the window's background: a picture under
  // it, or part of one).
  void ExpectText(Verdict& v, AppUnderTest& app, const wchar_t* name, const std::wstring& when) {
    HWND control = app.Control(name);
    if (!v.Expect(control != nullptr, when + L": no " + name)) return;
    const Pixels pixels = ControlPixels(control);
    const COLORREF ground = MostCommon(pixels);
    const Ink ink = TextInkOf(pixels, kTextContrast);
    v.Note(L"       " + std::wstring(name) + L": " + std::to_wstring(ink.Pixels) + L" pixels at " +
           Ratio(kTextContrast) + L" or more against the ground around them, mostly " +
           Hex(ground) + L" (best " + Ratio(ink.Best) + L")");
    v.Expect(ink.Pixels >= kLeastInk,
             when + L": " + name + L" does not stand out from what is around it, mostly " +
                 Hex(ground) + L" (best " + Ratio(ink.Best) + L", " +
                 std::to_wstring(ink.Pixels) + L" pixels at " + Ratio(kTextContrast) + L")");
  }

  // With High Contrast on, the scheme's own colours: the texts and the entry's text in its
  // window text colour, the link in its hot-tracking colour, the entry on its window colour.
  void ExpectSchemeColours(Verdict& v, AppUnderTest& app, const ColourScheme& scheme,
                           const std::wstring& when) {
    const COLORREF text = ColourOf(scheme, COLOR_WINDOWTEXT);
    const COLORREF link = ColourOf(scheme, COLOR_HOTLIGHT);
    std::vector<const wchar_t*> texts{L"Label1", L"Text2"};
    texts.insert(texts.end(), std::begin(kAboutTexts), std::end(kAboutTexts));
    for (const wchar_t* name : texts) {
      HWND control = app.Control(name);
      const COLORREF wanted = std::wstring(name) == L"Form2.Label4" ? link : text;
      v.Expect(control && Shows(ControlPixels(control), wanted),
               when + L": " + name + L" shows none of the scheme's " + Hex(wanted));
    }
    HWND entry = app.Control(L"Text2");
    const COLORREF window = ColourOf(scheme, COLOR_WINDOW);
    const COLORREF entryGround = entry ? MostCommon(ControlPixels(entry)) : 0;
    v.Expect(entry && entryGround == window, when + L": the entry is on " + Hex(entryGround) +
                                                 L", not the scheme's window colour " +
                                                 Hex(window));
  }

  // The entry's text against the entry's own background.
  void ExpectEntry(Verdict& v, AppUnderTest& app, const std::wstring& when) {
    HWND entry = app.Control(L"Text2");
    if (!v.Expect(entry != nullptr, when + L": no Text2")) return;
    const Pixels pixels = ControlPixels(entry);
    const COLORREF background = MostCommon(pixels);
    const Ink ink = InkOf(pixels, background, kTextContrast);
    v.Note(L"       Text2: " + std::to_wstring(ink.Pixels) + L" pixels at " +
          Ratio(kTextContrast) + L" or more against its own " + Hex(background) + L" (best " +
          Ratio(ink.Best) + L")");
    v.Expect(ink.Pixels >= kLeastInk, when + L": the entry's text does not stand out from "
                                                 L"its background " + Hex(background) +
                                                 L" (best " + Ratio(ink.Best) + L")");
  }

  // Where the normal scheme shows the drawing's outlines, nine in ten pixels of the drawing at
  // the least stand out from the background.
  void ExpectOutlines(Verdict& v, const Pixels& pixels, COLORREF background,
                      const std::wstring& when) {
    if (!v.Expect(!outlines_.empty(), when + L": no outlines of the drawing to judge")) {
      return;
    }
    std::size_t visible = 0;
    for (const POINT& p : outlines_) {
      if (p.x < pixels.Width && p.y < pixels.Height &&
          Contrast(pixels.At(p.x, p.y), background) >= kGraphicContrast) {
        ++visible;
      }
    }
    v.Note(L"       Image1: " + std::to_wstring(visible) + L" of the drawing's " +
          std::to_wstring(outlines_.size()) + L" outline pixels at " + Ratio(kGraphicContrast) +
          L" or more");
    v.Expect(visible * 10 >= outlines_.size() * 9,
                  when + L": the drawing's outlines vanish into the background (" +
                      std::to_wstring(visible) + L" of " + std::to_wstring(outlines_.size()) +
                      L" pixels stand out)");
  }

  // Tab shows the focus frame, in the scheme's highlight colour.
  void ExpectFocusFrame(HWND about, COLORREF highlight, const std::wstring& when) {
    SetForegroundWindow(about);
    WaitFor([&] { return GetForegroundWindow() == about; });
    TypeKeys(L"{Tab}");
    const bool framed = WaitFor([&] { return Shows(ClientPixels(about), highlight); });
    group_.Expect(framed, when + L": after Tab the About window shows no focus frame in the "
                                 L"highlight colour " + Hex(highlight));
  }

  // Each of the About window's lines, pixel by pixel.
  void ExpectLines(Verdict& v, HWND about, const std::wstring& when) {
    const Pixels client = ClientPixels(about);
    const COLORREF background = BackgroundOf(about);
    const int dpi = Dpi();
    for (const auto& line : kLineTwips) {
      const int x = MulDiv(line[0], dpi, 1440);
      int faint = 0;
      for (int y = MulDiv(line[1], dpi, 1440); y <= MulDiv(line[2], dpi, 1440); ++y) {
        if (x >= client.Width || y >= client.Height ||
            Contrast(client.At(x, y), background) < kGraphicContrast) {
          ++faint;
        }
      }
      v.Expect(faint == 0, when + L": the About window's line at x " + std::to_wstring(x) +
                                    L" has " + std::to_wstring(faint) +
                                    L" pixels that do not stand out");
    }
  }

  const std::wstring& exe_;
  CheckGroup& group_;
  std::vector<POINT> outlines_;
};

}  // namespace

void CheckColours(const std::wstring& exe, int& passed, int& failed) {
  CheckGroup group(L"colours", passed, failed);
  ColourRun(exe, group).Play();
}

}  // namespace tesavor::wintest
