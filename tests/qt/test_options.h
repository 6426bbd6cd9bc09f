// What the test command line says: the locale's expected decimal separator, the monkey's
// seed and number of actions, and the accessibility state of the run.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

namespace tesavor::testing {

struct TestOptions {
  QChar DecimalSeparator = u'.';      // --decimal-separator=,
  std::optional<std::uint64_t> Seed;  // --seed=N
  int Actions = 10000;                // --actions=N
  QString Accessibility;              // --accessibility=listened (accessibility_state.h)
};

const TestOptions& Options();

}  // namespace tesavor::testing
