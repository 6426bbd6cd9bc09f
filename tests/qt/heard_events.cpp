// Reads the accessibility bus listener's log of events.
#include "heard_events.h"

#include <QFile>
#include <QTest>

namespace tesavor::testing {

// Reads the whole log anew each time; a mark is just the count of finished lines, so it must be
// taken before the action whose notification is awaited.
HeardEvents::HeardEvents() : path_(qEnvironmentVariable("TESAVOR_ATSPI_EVENTS")) {}

QString HeardEvents::Error() const {
  if (path_.isEmpty()) return QStringLiteral("no listener on the accessibility bus: run under with-accessibility-bus");
  if (!QFile::exists(path_)) return QStringLiteral("the listener's log is missing: ") + path_;
  return {};
}

QStringList HeardEvents::ReadSince(qsizetype mark) const {
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  // A finished log ends in a newline and so splits into a last empty piece; "a\nb" has none, so b
  // is dropped here and counts only once its newline is written.
  if (!lines.isEmpty() && !lines.last().isEmpty()) lines.removeLast();  // still being written
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines.mid(mark);
}

qsizetype HeardEvents::Mark() { return ReadSince(0).size(); }

bool HeardEvents::WaitForNotification(qsizetype mark, const QString& name, QStringList& heard) {
  const QString shown = QStringLiteral("object:state-changed:showing\t1\tnotification\t") + name;
  const bool came = QTest::qWaitFor([&] { return ReadSince(mark).contains(shown); }, 30000);
  heard = ReadSince(mark);
  return came;
}

}  // namespace tesavor::testing
