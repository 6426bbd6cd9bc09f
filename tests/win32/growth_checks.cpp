// The program does not grow over time: the About window opened by F1 and closed, hundreds of
// times with no screen reader about, adds nothing to the process's private bytes cycle by
// cycle once the heap's free space has been taken up. The growth is judged as a slope fitted
// over the later cycles, not as a bound on the total: a clean build still grows a little under
// wine, steadily under wine 10 and late under wine 8, so that a total low enough to catch a
// small leak fails the clean build, and one it passes lets the leak hide. The figures are
// printed every 50 cycles.
#include "growth_checks.h"

#include <windows.h>
#include <psapi.h>

#include <string>
#include <utility>
#include <vector>

#include "app_under_test.h"
#include "check_group.h"
#include "console.h"
#include "input.h"
#include "support.h"

namespace tesavor::wintest {
namespace {

constexpr int kCycles = 600;
// From here on the slope is judged: a leak first fills the holes the earlier cycles left in the
// heap (under wine 8 a leak of 1 KB a cycle shows only after some 250 cycles).
constexpr int kJudgedFrom = 300;
constexpr int kSampleEvery = 25;
// What the private bytes may grow by per cycle over the judged ones, fitted to a line. A clean
// build grows 300 to 440 under wine 10 and 60 to 80 under wine 8 (wine's own: the program's
// own heap blocks stay the same in number and size); windows that leave their controls'
// annotations queued grow 710 to 1340 under wine 10 and 900 to 1040 under wine 8.
constexpr double kBoundBytesPerCycle = 560;

// The process's private bytes, as the system counts them (PrivateUsage); 0 where it cannot.
SIZE_T PrivateBytes(HANDLE process) {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof counters)) {
    return 0;
  }
  // Windows counts the same bytes in both; wine 8 fills in only PagefileUsage for another
  // process (the process's anonymous memory, resident or swapped out).
  return counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

// The committed private pages of the process's address space, region by region.
SIZE_T CommittedPrivate(HANDLE process) {
  SIZE_T total = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (const char* at = nullptr;
       VirtualQueryEx(process, at, &region, sizeof region) == sizeof region;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    if (region.RegionSize == 0) break;
  }
  return total;
}

std::wstring Kib(SIZE_T bytes) { return std::to_wstring(bytes / 1024) + L" KiB"; }

std::wstring Grown(SIZE_T from, SIZE_T to) {
  const long long difference = static_cast<long long>(to) - static_cast<long long>(from);
  return (difference >= 0 ? L"+" : L"") + std::to_wstring(difference / 1024) + L" KiB";
}

// The slope of the line fitted by least squares to the samples, in bytes per cycle.
double BytesPerCycle(const std::vector<std::pair<int, SIZE_T>>& samples) {
  const double n = static_cast<double>(samples.size());
  double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
  for (const auto& [cycle, bytes] : samples) {
    const double x = cycle;
    const double y = static_cast<double>(bytes);
    sumX += x;
    sumY += y;
    sumXX += x * x;
    sumXY += x * y;
  }
  const double spread = n * sumXX - sumX * sumX;
  return spread > 0 ? (n * sumXY - sumX * sumY) / spread : 0;
}

class GrowthRun {
 public:
  GrowthRun(const std::wstring& exe, CheckGroup& group) : app_(exe), group_(group) {}

  void Play() {
    if (!group_.Expect(app_.Started(), L"the program did not open its window")) return;
    entry_ = app_.Control(L"Text2");
    if (!group_.Expect(entry_ != nullptr, L"no Text2")) return;
    std::vector<std::pair<int, SIZE_T>> judged;  // cycle, private bytes
    SIZE_T privateAtJudged = 0;
    SIZE_T committedAtJudged = 0;
    const DWORD start = GetTickCount();
    for (int cycle = 0; cycle <= kCycles; ++cycle) {
      if (cycle % kSampleEvery == 0) {
        const SIZE_T privateNow = PrivateBytes(app_.Process());
        if (cycle == kJudgedFrom) privateAtJudged = privateNow;
        if (cycle >= kJudgedFrom) judged.emplace_back(cycle, privateNow);
        if (cycle % 50 == 0) {
          const SIZE_T committedNow = CommittedPrivate(app_.Process());
          if (cycle == kJudgedFrom) committedAtJudged = committedNow;
          Print(L"     About window cycle " + std::to_wstring(cycle) + L": private bytes " +
                Kib(privateNow) + L", committed private " + Kib(committedNow) +
                (cycle > kJudgedFrom ? L" (" + Grown(privateAtJudged, privateNow) + L", " +
                                           Grown(committedAtJudged, committedNow) + L")"
                                     : L""));
        }
      }
      if (cycle < kCycles && !OpenAndClose(cycle)) return;
    }
    const double slope = BytesPerCycle(judged);
    const std::wstring over =
        L"cycles " + std::to_wstring(kJudgedFrom) + L" to " + std::to_wstring(kCycles);
    Print(L"     " + std::to_wstring(kCycles) + L" cycles in " +
          std::to_wstring(GetTickCount() - start) + L" ms; over " + over +
          L" the private bytes grew " + std::to_wstring(static_cast<long>(slope)) +
          L" bytes a cycle");
    group_.Expect(privateAtJudged > 0, L"the process's private bytes could not be read");
    group_.Expect(slope <= kBoundBytesPerCycle,
                  L"the private bytes grew " + std::to_wstring(static_cast<long>(slope)) +
                      L" bytes a cycle over " + over + L" (" +
                      Grown(privateAtJudged, judged.back().second) + L"), more than " +
                      std::to_wstring(static_cast<long>(kBoundBytesPerCycle)));
    group_.Expect(app_.CloseAndWaitForExit(kPatience),
                  L"closing the main window did not end the program");
  }

 private:
  // F1 as the keyboard sends it, to the main window; the About window closed as its close box
  // closes it. Each waits for the window to be there, or to be gone altogether.
  bool OpenAndClose(int cycle) {
    PostKeyDown(entry_, VK_F1, false);
    HWND about = nullptr;
    const bool opened = WaitFor([&] {
      const auto found = app_.AboutWindows();
      about = found.empty() ? nullptr : found.front();
      return about != nullptr;
    });
    if (!group_.Expect(opened,
                       L"cycle " + std::to_wstring(cycle) + L": F1 opened no About window")) {
      return false;
    }
    PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0);
    return group_.Expect(WaitFor([&] { return !IsWindow(about); }),
                         L"cycle " + std::to_wstring(cycle) + L": the About window did not close");
  }

  AppUnderTest app_;
  CheckGroup& group_;
  HWND entry_ = nullptr;
};

}  // namespace

void CheckNoGrowth(const std::wstring& exe, int& passed, int& failed) {
  CheckGroup group(L"no-growth", passed, failed);
  GrowthRun(exe, group).Play();
}

}  // namespace tesavor::wintest
