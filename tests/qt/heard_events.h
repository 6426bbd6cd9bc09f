// What a screen reader hears of objects out of focus: the lines the accessibility bus's
// listener (atspi_events.py, started by with-accessibility-bus) writes down.
#pragma once

#include <QString>
#include <QStringList>

namespace tesavor::testing {

class HeardEvents {
 public:
  // Empty when the program runs without the listener; Error() then says so.
  HeardEvents();

  QString Error() const;
  // How many events have been heard so far: a mark to wait from.
  qsizetype Mark();
  // Waits, running the program's events (the listener asks the program for names), up to 30 s
  // for a notification to be shown with the name after the mark; gives what was heard then.
  bool WaitForNotification(qsizetype mark, const QString& name, QStringList& heard);

 private:
  QStringList ReadSince(qsizetype mark) const;
  QString path_;
};

}  // namespace tesavor::testing
