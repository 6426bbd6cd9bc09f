// The decoder with its caption over every code, beside std::to_chars of the same values (the
// floor: the formatting a caption cannot do without), with heap allocations per call. Ends
// with a summary line per benchmark and the decoder's ratio to the floor.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "counting_new.h"
#include "tesavor/core.h"

namespace {

using tesavor::Reading;
using tesavor::bench::AllocationCount;

// The thousand three-digit codes the keyboard can make.
const std::vector<std::u16string>& Codes() {
  static const std::vector<std::u16string> codes = [] {
    std::vector<std::u16string> all;
    for (int n = 0; n < 1000; ++n)
      all.push_back({static_cast<char16_t>(u'0' + n / 100),
                     static_cast<char16_t>(u'0' + n / 10 % 10),
                     static_cast<char16_t>(u'0' + n % 10)});
    return all;
  }();
  return codes;
}

// The values those codes decode to.
const std::vector<float>& CodeValues() {
  static const std::vector<float> values = [] {
    std::vector<float> all;
    Reading reading = tesavor::InitialReading();
    for (const auto& code : Codes()) {
      tesavor::DecodeEntry(reading, code, u'.');
      all.push_back(reading.Value);
    }
    return all;
  }();
  return values;
}

// Time and allocations per call, for loops that make `calls` calls per iteration.
void PerCall(benchmark::State& state, std::size_t calls, std::uint64_t allocations) {
  const double total = static_cast<double>(calls) * static_cast<double>(state.iterations());
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / total;
}

void ToCharsFloor(benchmark::State& state) {
  const std::vector<float>& values = CodeValues();
  char buffer[32];
  const std::uint64_t before = AllocationCount();
  for (auto _ : state) {
    for (const float value : values) {
      const auto result =
          std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
      benchmark::DoNotOptimize(result.ptr);
      benchmark::ClobberMemory();
    }
  }
  PerCall(state, values.size(), AllocationCount() - before);
}
BENCHMARK(ToCharsFloor);

// DecodeEntry and its caption for every code, into one Reading that lives on, as the window's.
template <typename Decode>
void DecodeEveryCode(benchmark::State& state, Decode decode) {
  const std::vector<std::u16string>& codes = Codes();
  Reading reading = tesavor::InitialReading();
  for (const auto& code : codes) decode(reading, code);  // reach the steady state first
  const std::uint64_t before = AllocationCount();
  for (auto _ : state) {
    for (const auto& code : codes) {
      auto caption = decode(reading, code);
      benchmark::DoNotOptimize(caption);
      benchmark::ClobberMemory();
    }
  }
  PerCall(state, codes.size(), AllocationCount() - before);
}

void DecodeEntry(benchmark::State& state) {
  DecodeEveryCode(state, [](Reading& r, const std::u16string& code) {
    return tesavor::DecodeEntry(r, code, u'.');
  });
}
BENCHMARK(DecodeEntry);

// The overload that asks the locale's separator on every call; the query reloads the locale
// only when LC_ALL, LC_NUMERIC or LANG has changed since it last looked.
void DecodeEntryUserLocale(benchmark::State& state) {
  DecodeEveryCode(
      state, [](Reading& r, const std::u16string& code) { return tesavor::DecodeEntry(r, code); });
}
BENCHMARK(DecodeEntryUserLocale);

// The worst case of that query: LC_NUMERIC changes before every call, so each call loads the
// locale again (newlocale allocates with malloc, which the count of new does not see).
void DecodeEntryLocaleChangingEveryCall(benchmark::State& state) {
  const char* const locales[] = {"C", "cs_CZ.UTF-8"};
  int flip = 0;
  DecodeEveryCode(state, [&](Reading& r, const std::u16string& code) {
    ::setenv("LC_NUMERIC", locales[flip ^= 1], 1);
    return tesavor::DecodeEntry(r, code);
  });
  ::unsetenv("LC_NUMERIC");
}
BENCHMARK(DecodeEntryLocaleChangingEveryCall);

// The message for a click: its text is longer than a short string holds, so it allocates.
void ValueReport(benchmark::State& state) {
  const std::vector<std::u16string>& codes = Codes();
  std::vector<Reading> readings;
  Reading reading = tesavor::InitialReading();
  for (const auto& code : codes) {
    tesavor::DecodeEntry(reading, code, u'.');
    readings.push_back(reading);
  }
  const std::uint64_t before = AllocationCount();
  for (auto _ : state) {
    for (const Reading& r : readings) {
      auto report = tesavor::ValueReport(r, u'.');
      benchmark::DoNotOptimize(report);
      benchmark::ClobberMemory();
    }
  }
  PerCall(state, readings.size(), AllocationCount() - before);
}
BENCHMARK(ValueReport);

// Prints as usual (in colour on a terminal) and keeps each benchmark's per-call figures for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  struct Figures {
    double ns;
    double allocations;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions, the median of each benchmark's runs is its figure.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const auto ns = run.counters.find("ns_per_call");
      const auto allocs = run.counters.find("allocs_per_call");
      if (ns != run.counters.end() && allocs != run.counters.end())
        figures[run.run_name.function_name] = {ns->second.value * 1e9, allocs->second.value};
    }
  }
  std::map<std::string, Figures> figures;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nper call (over the 1000 three-digit codes):\n");
  for (const auto& [name, f] : reporter.figures)
    std::printf("  %-36s %8.1f ns  %6.3f allocations\n", name.c_str(), f.ns, f.allocations);
  const auto floor = reporter.figures.find("ToCharsFloor");
  const auto decode = reporter.figures.find("DecodeEntry");
  const auto user = reporter.figures.find("DecodeEntryUserLocale");
  if (floor != reporter.figures.end() && decode != reporter.figures.end()) {
    const double ratio = decode->second.ns / floor->second.ns;
    std::printf(
        "DecodeEntry / to_chars = %.2fx (goal <= 2x: %s); %.3f allocations per call "
        "(goal 0: %s)\n",
        ratio, ratio <= 2 ? "met" : "MISSED", decode->second.allocations,
        decode->second.allocations == 0 ? "met" : "MISSED");
    if (user != reporter.figures.end())
      std::printf("with the user's locale: %.2fx to_chars, +%.1f ns per call for the query\n",
                  user->second.ns / floor->second.ns, user->second.ns - decode->second.ns);
  }
  return 0;
}
