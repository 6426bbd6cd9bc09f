// The first-frame watcher shared by the app's start-up program and the bare window.
#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tesavor::bench {
namespace {

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long ResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

}  // namespace

FirstFrame::FirstFrame(QWidget& window) : QObject(&window), window_(window) {
  window_.installEventFilter(this);
}

bool FirstFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    // The window paints first, its controls after it, then the frame goes to the screen; a
    // queued call runs once all of that is done.
    QMetaObject::invokeMethod(this, [this] { FrameDone(); }, Qt::QueuedConnection);
  }
  return false;
}

void FirstFrame::FrameDone() {
  const long long now = MonotonicNs();
  const char* exec = std::getenv("STARTUP_EXEC_NS");
  // Whole microseconds: the program runs under the user's locale, whose decimal separator
  // printf would use.
  const long long us = exec ? (now - std::atoll(exec)) / 1000 : -1;
  QTimer::singleShot(1000, this, [us] {
    std::printf("first_frame_us=%lld rss_kb=%ld\n", us, ResidentKb());
    std::fflush(stdout);
    QCoreApplication::quit();
  });
}

}  // namespace tesavor::bench
