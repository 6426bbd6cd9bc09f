// Starts the Windows app and the bare window in turn under wine and times each from its
// CreateProcess to its first fully painted frame: the program waits for input with nothing
// queued (WaitForInputIdle), its window is visible, and neither it nor any of its controls
// has a part left to paint. Prints the fastest, median and slowest start side by side with
// each median's ratio to the floor's (the bare window, with the app's manifest); further
// programs (other builds of the app) may follow the two.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Found {
  DWORD process = 0;
  HWND window = nullptr;
};

BOOL CALLBACK FindVisibleWindow(HWND hwnd, LPARAM lParam) {
  auto* found = reinterpret_cast<Found*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process != found->process || !IsWindowVisible(hwnd)) return TRUE;
  found->window = hwnd;
  return FALSE;
}

BOOL CALLBACK FindUnpaintedChild(HWND child, LPARAM lParam) {
  if (!IsWindowVisible(child) || !GetUpdateRect(child, nullptr, FALSE)) return TRUE;
  *reinterpret_cast<bool*>(lParam) = true;
  return FALSE;
}

bool FullyPainted(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return false;
  bool unpainted = false;
  EnumChildWindows(window, FindUnpaintedChild, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

// One start of the program, closed again once it has painted; the time in milliseconds, or a
// negative number when it did not show a painted window within ten seconds.
double StartOnce(const std::wstring& program) {
  std::wstring line = L"\"" + program + L"\"";
  STARTUPINFOW startup{sizeof startup};
  PROCESS_INFORMATION info{};
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    std::fprintf(stderr, "cannot start %ls (error %lu)\n", program.c_str(), GetLastError());
    return -1;
  }
  double ms = -1;
  Found found{info.dwProcessId};
  const DWORD deadline = GetTickCount() + 10000;
  while (GetTickCount() < deadline) {
    WaitForInputIdle(info.hProcess, 10000);
    found.window = nullptr;
    EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&found));
    if (found.window && FullyPainted(found.window)) {
      LARGE_INTEGER done;
      QueryPerformanceCounter(&done);
      ms = 1000 * Seconds(start, done);
      break;
    }
    Sleep(0);
  }
  if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(info.hProcess, 5000) != WAIT_OBJECT_0) {
    TerminateProcess(info.hProcess, 1);
    WaitForSingleObject(info.hProcess, 5000);
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  if (ms < 0) std::fprintf(stderr, "%ls showed no painted window\n", program.c_str());
  return ms;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: launcher RUNS APP.exe BARE.exe [OTHER.exe...]\n");
    return 2;
  }
  const int runs = _wtoi(argv[1]);
  const std::vector<std::wstring> programs(argv + 2, argv + argc);
  const std::size_t n = programs.size();
  // One start of each first, not counted, so that all find their files in the caches alike.
  for (const std::wstring& program : programs)
    if (StartOnce(program) < 0) return 1;
  std::vector<std::vector<double>> ms(n);
  for (int run = 0; run < runs; ++run) {
    // Each round starts them in another order, so that none always follows the same one.
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t p = (i + run) % n;
      const double time = StartOnce(programs[p]);
      if (time < 0) return 1;
      ms[p].push_back(time);
    }
  }
  std::printf("start-up under wine: start to first painted frame (ms), %d starts each, taking "
              "turns, one wineserver\n", runs);
  std::printf("%-24s %9s %9s %9s %9s\n", "", "fastest", "median", "slowest", "to bare");
  const double bare = Median(ms[1]);
  for (std::size_t p = 0; p < n; ++p) {
    std::wstring name = programs[p].substr(programs[p].find_last_of(L"\\/") + 1);
    std::printf("%-24ls %9.1f %9.1f %9.1f %9.2f\n", name.c_str(),
                *std::min_element(ms[p].begin(), ms[p].end()), Median(ms[p]),
                *std::max_element(ms[p].begin(), ms[p].end()), Median(ms[p]) / bare);
  }
  const double ratio = Median(ms[0]) / bare;
  std::printf("goal: app/bare at most 1.10: %.2f, %s\n", ratio, ratio <= 1.10 ? "met" : "not met");
  return 0;
}
