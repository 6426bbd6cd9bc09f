// Starts the app's start-up program and the comparison windows in turn, each exec stamped
// with CLOCK_MONOTONIC just before it happens, and prints the medians side by side with the
// app's ratio to each. The first comparison program is the floor the goal is held against.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Figures {
  double FirstFrameMs = -1;
  double RssMb = -1;
};

// One start of the program; false when it did not report.
bool StartOnce(const char* program, Figures& figures) {
  int out[2];
  if (pipe(out) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    setenv("STARTUP_EXEC_NS", std::to_string(now.tv_sec * 1'000'000'000LL + now.tv_nsec).c_str(), 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  long long us = -1;
  long rssKb = -1;
  if (std::sscanf(text.c_str(), "first_frame_us=%lld rss_kb=%ld", &us, &rssKb) != 2 ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d): %s\n", program, status, text.c_str());
    return false;
  }
  figures.FirstFrameMs = us / 1000.0;
  figures.RssMb = rssKb / 1024.0;
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Name(const char* path) {
  std::string name(path);
  name = name.substr(name.find_last_of('/') + 1);
  return name.substr(0, name.find("_startup"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RUNS APP FLOOR [OTHER...]\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const std::vector<const char*> programs(argv + 2, argv + argc);
  const std::size_t n = programs.size();
  std::vector<std::vector<double>> ms(n), mb(n);
  Figures figures;
  // One start of each first, not counted, so that all find the libraries and fonts in the
  // page cache alike.
  for (const char* program : programs)
    if (!StartOnce(program, figures)) return 1;
  for (int run = 0; run < runs; ++run) {
    // Each round starts them in another order, so that none always follows the same one.
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t p = (i + run) % n;
      if (!StartOnce(programs[p], figures)) return 1;
      ms[p].push_back(figures.FirstFrameMs);
      mb[p].push_back(figures.RssMb);
    }
  }
  std::printf("start-up, median of %d starts each, taking turns, under one X server\n", runs);
  std::printf("%-26s", "");
  for (const char* program : programs) std::printf(" %9s", Name(program).c_str());
  for (std::size_t i = 1; i < n; ++i) std::printf("  app/%-5s", Name(programs[i]).c_str());
  std::printf("\n");
  std::vector<double> toFloor;
  const auto row = [&](const char* what, const std::vector<std::vector<double>>& values) {
    std::vector<double> medians;
    for (const auto& v : values) medians.push_back(Median(v));
    std::printf("%-26s", what);
    for (double m : medians) std::printf(" %9.1f", m);
    for (std::size_t i = 1; i < n; ++i) std::printf("  %9.2f", medians[0] / medians[i]);
    std::printf("\n");
    toFloor.push_back(medians[0] / medians[1]);
  };
  row("exec to first frame (ms)", ms);
  row("resident 1 s later (MB)", mb);
  const bool met = toFloor[0] <= 1.05 && toFloor[1] <= 1.05;
  std::printf("goal: app/%s at most 1.05 for time and memory: %s\n", Name(programs[1]).c_str(),
              met ? "met" : "not met");
  return 0;
}
