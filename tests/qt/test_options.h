// What the test command line says: the locale's expected decimal separator and the monkey's
// seed and number of actions.
#pragma once

#include <QChar>
#include <cstdint>
#include <optional>

namespace tesavor::testing {

struct TestOptions {
  QChar DecimalSeparator = u'.';      // --decimal-separator=,
  std::optional<std::uint64_t> Seed;  // --seed=N
  int Actions = 10000;                // --actions=N
};

const TestOptions& Options();

}  // namespace tesavor::testing
