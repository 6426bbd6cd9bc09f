// The decoder with its caption over every code, beside std::to_chars of the same values (the
// floor: the formatting a caption cannot do without), with heap allocations per call; then
// ReadNumber over texts of four kinds beside the C library's strtod in the "C" locale on the
// same texts. Ends with a summary line per benchmark and the ratios to the floors.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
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

// Texts of one kind for the number readers, in UTF-16 for ReadNumber and narrow for strtod.
struct NumberTexts {
  std::vector<std::u16string> Wide;
  std::vector<std::string> Narrow;
};

// entry: what the decoder hands over (one or two digits); short: "4.75"; long: 30 digits with
// a point; exact: a double's whole decimal expansion, some 760 digits.
const NumberTexts& TextsOfKind(int kind) {
  static const std::vector<NumberTexts> all = [] {
    std::vector<NumberTexts> kinds(4);
    std::mt19937_64 random(11);
    char buffer[1100];
    for (int i = 0; i < 1000; ++i) {
      const unsigned n = static_cast<unsigned>(random());
      std::snprintf(buffer, sizeof buffer, "%u", i % 2 ? n % 100 : n % 10);
      kinds[0].Narrow.push_back(buffer);
      std::snprintf(buffer, sizeof buffer, "%u.%02u", n % 10, n / 10 % 100);
      kinds[1].Narrow.push_back(buffer);
      std::string digits;
      for (int d = 0; d < 30; ++d) digits.push_back(static_cast<char>('0' + random() % 10));
      digits.insert(digits.begin() + static_cast<long>(random() % 30), '.');
      kinds[2].Narrow.push_back(digits);
      if (i < 100) {
        std::snprintf(buffer, sizeof buffer, "%.760f",
                      static_cast<double>(random() >> 11) * 0x1p-53 * 1e-20);
        kinds[3].Narrow.push_back(buffer);
      }
    }
    for (NumberTexts& kind : kinds)
      for (const std::string& text : kind.Narrow) kind.Wide.emplace_back(text.begin(), text.end());
    return kinds;
  }();
  return all[static_cast<std::size_t>(kind)];
}

void ReadNumber(benchmark::State& state) {
  const std::vector<std::u16string>& texts = TextsOfKind(static_cast<int>(state.range(0))).Wide;
  const std::uint64_t before = AllocationCount();
  for (auto _ : state) {
    for (const auto& text : texts) {
      benchmark::DoNotOptimize(tesavor::ReadNumber(text));
      benchmark::ClobberMemory();
    }
  }
  PerCall(state, texts.size(), AllocationCount() - before);
}
BENCHMARK(ReadNumber)->ArgName("kind")->DenseRange(0, 3);

void StrtodFloor(benchmark::State& state) {  // the program never leaves the "C" locale
  const std::vector<std::string>& texts = TextsOfKind(static_cast<int>(state.range(0))).Narrow;
  const std::uint64_t before = AllocationCount();
  for (auto _ : state) {
    for (const auto& text : texts) {
      benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
      benchmark::ClobberMemory();
    }
  }
  PerCall(state, texts.size(), AllocationCount() - before);
}
BENCHMARK(StrtodFloor)->ArgName("kind")->DenseRange(0, 3);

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
        figures[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
            {ns->second.value * 1e9, allocs->second.value};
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

  std::printf("\nper call (the decoder over the 1000 three-digit codes, the readers over their texts):\n");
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
  constexpr const char* kKinds[] = {"entry digits", "short fraction", "30 digits", "760 digits"};
  for (int kind = 0; kind < 4; ++kind) {
    const std::string suffix = "/kind:" + std::to_string(kind);
    const auto read = reporter.figures.find("ReadNumber" + suffix);
    const auto strtod = reporter.figures.find("StrtodFloor" + suffix);
    if (read != reporter.figures.end() && strtod != reporter.figures.end())
      std::printf("ReadNumber / strtod, %-14s = %.2fx (%.1f ns against %.1f ns)\n", kKinds[kind],
                  read->second.ns / strtod->second.ns, read->second.ns, strtod->second.ns);
  }
  return 0;
}
