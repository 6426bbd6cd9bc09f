// Times keystrokes to the repainted result: each program runs on an X server of its own; the
// driver sends a key through XTest and waits for the damage report that touches the program's
// label. The programs take turns key by key, and the medians are printed side by side.
// usage: keystroke_driver KEYS DISPLAY APP DISPLAY FLOOR
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long NowUs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000LL + now.tv_nsec / 1000;
}

struct Target {
  std::string Name;
  pid_t Pid = -1;
  Display* X = nullptr;
  Window Id = 0;
  XRectangle Label{};
  int DamageEvent = 0;
  std::vector<double> Us;
  int Missed = 0;
};

// Starts the program on the display and reads the line it prints once its window is shown.
bool Start(Target& target, const char* display, const char* program) {
  int out[2];
  if (pipe(out) != 0) return false;
  target.Pid = fork();
  if (target.Pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    setenv("DISPLAY", display, 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string line;
  pollfd wait{out[0], POLLIN, 0};
  char c;
  while (line.find('\n') == std::string::npos && poll(&wait, 1, 30000) > 0 && read(out[0], &c, 1) == 1)
    line.push_back(c);
  close(out[0]);
  unsigned long long id = 0;
  int x, y, w, h;
  if (std::sscanf(line.c_str(), "window=%llu label=%d %d %d %d", &id, &x, &y, &w, &h) != 5) {
    std::fprintf(stderr, "%s did not report its window: %s\n", program, line.c_str());
    return false;
  }
  target.Id = static_cast<Window>(id);
  target.Label = {static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(w),
                  static_cast<unsigned short>(h)};
  target.X = XOpenDisplay(display);
  int error = 0;
  if (!target.X || !XDamageQueryExtension(target.X, &target.DamageEvent, &error)) {
    std::fprintf(stderr, "no X server or no DAMAGE extension on %s\n", display);
    return false;
  }
  XDamageCreate(target.X, target.Id, XDamageReportRawRectangles);
  XSetInputFocus(target.X, target.Id, RevertToParent, CurrentTime);
  XSync(target.X, False);
  return true;
}

bool Touches(const XRectangle& a, const XRectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Waits up to timeoutUs for a damage report on the label; the time it came, or -1.
long long WaitForLabel(Target& target, long long timeoutUs) {
  const long long deadline = NowUs() + timeoutUs;
  pollfd wait{ConnectionNumber(target.X), POLLIN, 0};
  for (;;) {
    while (XPending(target.X) > 0) {
      XEvent event;
      XNextEvent(target.X, &event);
      if (event.type != target.DamageEvent + XDamageNotify) continue;
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      if (Touches(damage.area, target.Label)) return NowUs();
    }
    const long long left = deadline - NowUs();
    if (left <= 0) return -1;
    poll(&wait, 1, static_cast<int>(left / 1000) + 1);
  }
}

// Lets whatever the program still paints come in, until nothing has come for a while.
void Quiet(Target& target) {
  pollfd wait{ConnectionNumber(target.X), POLLIN, 0};
  do {
    while (XPending(target.X) > 0) {
      XEvent event;
      XNextEvent(target.X, &event);
    }
  } while (poll(&wait, 1, 30) > 0);
}

void Key(Target& target, KeySym sym) {
  Quiet(target);
  const KeyCode code = XKeysymToKeycode(target.X, sym);
  const long long sent = NowUs();
  XTestFakeKeyEvent(target.X, code, True, CurrentTime);
  XTestFakeKeyEvent(target.X, code, False, CurrentTime);
  XFlush(target.X);
  const long long painted = WaitForLabel(target, 2'000'000);
  if (painted < 0) {
    ++target.Missed;
  } else {
    target.Us.push_back(static_cast<double>(painted - sent));
  }
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * (values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s KEYS DISPLAY APP DISPLAY FLOOR\n", argv[0]);
    return 2;
  }
  const int keys = std::atoi(argv[1]);
  std::vector<Target> targets(2);
  targets[0].Name = "app";
  targets[1].Name = "label+edit";
  bool started = Start(targets[0], argv[2], argv[3]) && Start(targets[1], argv[4], argv[5]);
  if (started) {
    // Backspace and a digit by turns: "10", "101", "10", "102", ... each gives a new result
    // (the digit 0 would give "100", whose caption is the same as that of "10").
    for (int i = 0; i < keys; ++i) {
      const KeySym sym = i % 2 == 0 ? XK_BackSpace : static_cast<KeySym>(XK_1 + (i / 2) % 9);
      // Each key goes to both programs, the first of them by turns.
      Key(targets[i % 2], sym);
      Key(targets[1 - i % 2], sym);
    }
  }
  for (Target& target : targets) {
    if (target.Pid > 0) {
      kill(target.Pid, SIGTERM);
      waitpid(target.Pid, nullptr, 0);
    }
    if (target.X) XCloseDisplay(target.X);
  }
  if (!started) return 1;

  std::printf("key sent to result label repainted, %d keys each, taking turns, each on its own X server\n",
              keys);
  std::printf("%-22s %10s %10s %10s\n", "", "app", "label+edit", "app/floor");
  const double app = Median(targets[0].Us), floor = Median(targets[1].Us);
  std::printf("%-22s %10.0f %10.0f %10.2f\n", "median (us)", app, floor, app / floor);
  const double app90 = Quantile(targets[0].Us, 0.9), floor90 = Quantile(targets[1].Us, 0.9);
  std::printf("%-22s %10.0f %10.0f %10.2f\n", "90th percentile (us)", app90, floor90, app90 / floor90);
  std::printf("%-22s %10d %10d\n", "keys without repaint", targets[0].Missed, targets[1].Missed);
  const bool met = targets[0].Missed == 0 && targets[1].Missed == 0 && app / floor <= 1.10;
  std::printf("goal: app/label+edit median at most 1.10: %s\n", met ? "met" : "not met");
  return 0;
}
