// The start-up of every app test: the fake opener goes first in PATH, then the application
// starts as the program's own main() starts it, then the tests run.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fake_opener.h"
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
    } else {
      std::fprintf(stderr, "unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  tesavor::testing::Opener();  // PATH is set before the toolkit looks for the opener
  tesavor::platform::Application application(u"Tesavor");
  const int code = RUN_ALL_TESTS();
  // On Wayland the tests end here, as the app does after its loop: Qt 6.4's Wayland client can
  // hang for good while it disconnects.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}
