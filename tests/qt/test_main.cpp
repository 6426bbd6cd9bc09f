// The start-up of every app test: the fake opener goes first in PATH, then the application
// starts as the program's own main() starts it, the accessibility state asked for is brought
// about, then the tests run, and the process ends as the program's does after its loop.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "accessibility_state.h"
#include "fake_opener.h"
#include "loop_end.h"
#include "tesavor/platform/application.h"
#include "test_options.h"

namespace tesavor::testing {
namespace {
TestOptions options;
}
const TestOptions& Options() { return options; }
}  // namespace tesavor::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  auto& options = tesavor::testing::options;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg.startsWith("--decimal-separator=")) {
      const QString separator = QString::fromUtf8(arg.mid(20));
      if (!separator.isEmpty()) options.DecimalSeparator = separator.front();
    } else if (arg.startsWith("--seed=")) {
      options.Seed = std::strtoull(arg.constData() + 7, nullptr, 10);
    } else if (arg.startsWith("--actions=")) {
      options.Actions = std::atoi(arg.constData() + 10);
    } else if (arg.startsWith("--accessibility=")) {
      options.Accessibility = QString::fromUtf8(arg.mid(16));
    } else {
      std::fprintf(stderr, "unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  tesavor::testing::Opener();  // PATH is set before the toolkit looks for the opener
  tesavor::platform::Application application(u"Tesavor");
  if (!options.Accessibility.isEmpty()) {
    if (const QString fault = tesavor::testing::BringAboutAccessibilityState(options.Accessibility);
        !fault.isEmpty()) {
      std::fprintf(stderr, "accessibility state %s: %s\n", options.Accessibility.toUtf8().constData(),
                   fault.toUtf8().constData());
      return tesavor::platform::qt::AfterLoop(1);
    }
  }
  return tesavor::platform::qt::AfterLoop(RUN_ALL_TESTS());
}
