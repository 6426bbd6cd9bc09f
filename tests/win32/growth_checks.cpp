// The program does not grow over time: the About window opened by F1 and closed, hundreds of
// times with no screen reader about, leaves the process's private bytes where they were once
// the first cycles have warmed it up. The figures are printed every 50 cycles.
#include "growth_checks.h"

#include <windows.h>
#include <psapi.h>

#include <string>

#include "app_under_test.h"
#include "check_group.h"
#include "console.h"
#include "input.h"
#include "support.h"

namespace tesavor::wintest {
namespace {

constexpr int kWarmUpCycles = 50;
constexpr int kCycles = 300;
constexpr SIZE_T kBoundBytes = 64 * 1024;  // what the process may grow by after the warm-up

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

class GrowthRun {
 public:
  GrowthRun(const std::wstring& exe, CheckGroup& group) : app_(exe), group_(group) {}

  void Play() {
    if (!group_.Expect(app_.Started(), L"the program did not open its window")) return;
    entry_ = app_.Control(L"Text2");
    if (!group_.Expect(entry_ != nullptr, L"no Text2")) return;
    SIZE_T privateAtWarm = 0;
    SIZE_T committedAtWarm = 0;
    SIZE_T privateMost = 0;
    const DWORD start = GetTickCount();
    for (int cycle = 0; cycle <= kCycles; ++cycle) {
      if (cycle % 50 == 0) {
        const SIZE_T privateNow = PrivateBytes(app_.Process());
        const SIZE_T committedNow = CommittedPrivate(app_.Process());
        if (cycle == kWarmUpCycles) {
          privateAtWarm = privateNow;
          committedAtWarm = committedNow;
        }
        if (cycle > kWarmUpCycles && privateNow > privateMost) privateMost = privateNow;
        Print(L"     About window cycle " + std::to_wstring(cycle) + L": private bytes " +
              Kib(privateNow) + L", committed private " + Kib(committedNow) +
              (cycle > kWarmUpCycles ? L" (" + Grown(privateAtWarm, privateNow) + L", " +
                                           Grown(committedAtWarm, committedNow) + L")"
                                     : L""));
      }
      if (cycle < kCycles && !OpenAndClose(cycle)) return;
    }
    Print(L"     " + std::to_wstring(kCycles) + L" cycles in " +
          std::to_wstring(GetTickCount() - start) + L" ms");
    group_.Expect(privateAtWarm > 0, L"the process's private bytes could not be read");
    group_.Expect(privateMost <= privateAtWarm + kBoundBytes,
                  L"the private bytes grew " + Grown(privateAtWarm, privateMost) + L" after " +
                      std::to_wstring(kWarmUpCycles) + L" cycles, more than " + Kib(kBoundBytes));
    group_.Expect(app_.CloseAndWaitForExit(kPatience), L"closing the main window did not end the program");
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
    if (!group_.Expect(opened, L"cycle " + std::to_wstring(cycle) + L": F1 opened no About window")) {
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
