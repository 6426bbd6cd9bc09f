// The fake `xdg-open`: a shell script that appends one line per call to a record file.
#include "fake_opener.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <cstdlib>

namespace tesavor::testing {

// Puts a script named xdg-open in a directory of its own and that directory first in PATH, so a
// lookup by name finds it before the system's. The script and this process share only two files:
// the record, which Calls parses, and the fail flag, whose mere existence makes the script exit
// with 1. The call is recorded before the flag is looked at, so failing calls count too.
FakeOpener::FakeOpener()
    : record_(dir_.filePath("calls")), failFlag_(dir_.filePath("fail")) {
  // One line per call: the number of arguments, then each argument, all separated by tabs.
  const QString script = QStringLiteral(
                             "#!/bin/sh\n"
                             "tab=$(printf '\\t')\n"
                             "line=\"$#\"\n"
                             "for a in \"$@\"; do line=\"$line$tab$a\"; done\n"
                             "printf '%s\\n' \"$line\" >> '%1'\n"
                             "if [ -e '%2' ]; then exit 1; fi\n"
                             "exit 0\n")
                             .arg(record_, failFlag_);
  QFile file(dir_.filePath("xdg-open"));
  if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0) std::abort();
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("PATH", (dir_.path() + ':' + qEnvironmentVariable("PATH")).toLocal8Bit());
}

void FakeOpener::SetFails(bool fails) {
  QFile flag(failFlag_);
  if (fails) {
    flag.open(QIODevice::WriteOnly);
  } else {
    flag.remove();
  }
}

QList<QStringList> FakeOpener::Calls() const {
  QList<QStringList> calls;
  QFile file(record_);
  // No record exists until the first call, which reads as no calls.
  if (!file.open(QIODevice::ReadOnly)) return calls;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    QStringList fields = QString::fromUtf8(line).split('\t');
    const qsizetype count = fields.takeFirst().toLongLong();
    if (count == 0) fields.clear();
    // A tab inside an argument splits it: one argument "a<tab>b" is written as 1, a, b, so two
    // fields face a count of 1 and the marker makes a comparison fail.
    if (count != fields.size()) fields.append(QStringLiteral("<argument count %1>").arg(count));
    calls.append(fields);
  }
  return calls;
}

// Polls while running the event loop; on timeout it returns the calls so far, perhaps fewer than
// count.
QList<QStringList> FakeOpener::WaitForCalls(qsizetype count, int timeoutMs) const {
  QDeadlineTimer deadline(timeoutMs);
  QList<QStringList> calls = Calls();
  while (calls.size() < count && !deadline.hasExpired()) {
    QTest::qWait(10);
    calls = Calls();
  }
  return calls;
}

FakeOpener& Opener() {
  // Made on first use, which is when PATH changes; later callers share its record and flag.
  static FakeOpener opener;
  return opener;
}

}  // namespace tesavor::testing
