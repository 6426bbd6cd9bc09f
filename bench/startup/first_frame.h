// What both start-up programs report: the time from the exec that started them to their
// window's first painted frame, and their resident memory one second after that frame.
#pragma once

#include <QObject>

class QWidget;

namespace tesavor::bench {

// Watches the window for its first paint. Once that paint and the frame it belongs to are
// done, it prints "first_frame_us=... rss_kb=..." one second later on stdout and quits.
// The exec time comes from STARTUP_EXEC_NS (CLOCK_MONOTONIC, set by the launcher).
class FirstFrame : public QObject {
 public:
  explicit FirstFrame(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FrameDone();

  QWidget& window_;
  bool painted_ = false;
};

}  // namespace tesavor::bench
