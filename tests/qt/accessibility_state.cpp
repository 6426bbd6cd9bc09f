// Brings about the accessibility state of a run, through the client that with-accessibility-bus
// started, and checks it with a key sent to a widget of its own.
#include "accessibility_state.h"

#include <QAccessible>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <signal.h>

namespace tesavor::testing {
namespace {

constexpr int kPatienceMs = 30000;

class KeyCounter final : public QObject {
 public:
  int Presses = 0;
  int Releases = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++Presses;
    if (event->type() == QEvent::KeyRelease) ++Releases;
    return false;
  }
};

// Whether a key from the keyboard reaches its widget as it is pressed, rather than held back
// for the bridge's listeners and posted later. A key held back is waited for, so that its
// copy comes to nothing else.
bool KeysComeAtOnce() {
  QWidget probe;  // never shown
  KeyCounter counter;
  probe.installEventFilter(&counter);
  QTest::sendKeyEvent(QTest::Press, &probe, Qt::Key_Shift, QString(), Qt::NoModifier);
  const bool atOnce = counter.Presses == 1;
  QTest::sendKeyEvent(QTest::Release, &probe, Qt::Key_Shift, QString(), Qt::ShiftModifier);
  (void)QTest::qWaitFor([&] { return counter.Presses >= 1 && counter.Releases >= 1; }, kPatienceMs);
  return atOnce;
}

bool ClientLogHas(const QString& line) {
  QFile log(qEnvironmentVariable("TESAVOR_ATSPI_CLIENT_LOG"));
  if (!log.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& written : log.readAll().split('\n'))
    if (QString::fromUtf8(written).section(u'\t', 0, 0) == line) return true;
  return false;
}

QString WaitForClient(const QString& line) {
  if (qEnvironmentVariableIsEmpty("TESAVOR_ATSPI_CLIENT_LOG"))
    return QStringLiteral("no accessibility client: run under with-accessibility-bus --client");
  if (!QTest::qWaitFor([&] { return ClientLogHas(line); }, kPatienceMs))
    return QStringLiteral("the accessibility client did not write \"%1\"").arg(line);
  return {};
}

QString KeysHeldBack() {
  if (!QTest::qWaitFor([] { return !KeysComeAtOnce(); }, kPatienceMs))
    return QStringLiteral("keys still come as they are pressed: the bridge holds none back");
  return {};
}

QString KeysAtOnce() {
  if (!QTest::qWaitFor([] { return KeysComeAtOnce(); }, kPatienceMs))
    return QStringLiteral("keys are still held back for listeners");
  return {};
}

QString BridgeActive() {
  return QAccessible::isActive() ? QString() : QStringLiteral("the accessibility bridge is not active");
}

}  // namespace

QString BringAboutAccessibilityState(const QString& state) {
  // Asked, Qt makes its bridge, as it does when the first window shows.
  (void)QAccessible::isActive();
  if (state == QLatin1String("off")) {
    if (QAccessible::isActive()) return QStringLiteral("the accessibility bridge is active");
    return KeysComeAtOnce() ? QString() : QStringLiteral("keys are held back");
  }
  if (state == QLatin1String("active")) {
    QString fault = WaitForClient(QStringLiteral("read"));
    if (fault.isEmpty()) fault = BridgeActive();
    if (fault.isEmpty() && !KeysComeAtOnce()) fault = QStringLiteral("keys are held back");
    return fault;
  }
  if (state == QLatin1String("listener-gone")) {
    QString fault = KeysHeldBack();
    if (!fault.isEmpty()) return fault;
    const qint64 client = qEnvironmentVariable("TESAVOR_ATSPI_CLIENT_PID").toLongLong();
    if (client <= 0 || ::kill(static_cast<pid_t>(client), SIGTERM) != 0)
      return QStringLiteral("the accessibility client could not be told to quit");
    fault = WaitForClient(QStringLiteral("gone"));
    if (fault.isEmpty()) fault = KeysAtOnce();
    if (fault.isEmpty()) fault = BridgeActive();
    return fault;
  }
  if (state == QLatin1String("listened")) {
    QString fault = KeysHeldBack();
    if (fault.isEmpty()) fault = BridgeActive();
    return fault;
  }
  return QStringLiteral("unknown accessibility state %1").arg(state);
}

}  // namespace tesavor::testing
