// A stand-in for the desktop's `xdg-open`, first in PATH: it records every address it is
// handed and succeeds or fails as the test says.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tesavor::testing {

class FakeOpener {
 public:
  // Writes the script and puts its folder first in PATH; call before the application starts.
  FakeOpener();

  // From now on the opener exits with 1 (the address cannot be opened) or 0.
  void SetFails(bool fails);

  // One entry per call, in order: the arguments it was given.
  QList<QStringList> Calls() const;

  // Waits up to timeoutMs for the opener to have been called count times; gives the calls seen.
  QList<QStringList> WaitForCalls(qsizetype count, int timeoutMs = 5000) const;

 private:
  QTemporaryDir dir_;
  QString record_;
  QString failFlag_;
};

// The one opener of the test process.
FakeOpener& Opener();

}  // namespace tesavor::testing
