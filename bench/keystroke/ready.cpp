// Reporting the window and the label's area to the keystroke driver after the first frame.
#include "ready.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace tesavor::bench {
namespace {

class Ready : public QObject {
 public:
  Ready(QWidget& window, QWidget& entry, QWidget& label)
      : QObject(&window), window_(window), entry_(entry), label_(label) {
    window_.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      // A while for the frame to reach the screen and the window to settle.
      QTimer::singleShot(300, this, [this] { Report(); });
    }
    return false;
  }

 private:
  void Report() {
    window_.activateWindow();
    entry_.setFocus(Qt::OtherFocusReason);
    const qreal scale = window_.devicePixelRatioF();
    const QPoint corner = label_.mapTo(&window_, QPoint(0, 0));
    std::printf("window=%llu label=%d %d %d %d\n",
                static_cast<unsigned long long>(window_.winId()), qRound(corner.x() * scale),
                qRound(corner.y() * scale), qRound(label_.width() * scale),
                qRound(label_.height() * scale));
    std::fflush(stdout);
  }

  QWidget& window_;
  QWidget& entry_;
  QWidget& label_;
  bool painted_ = false;
};

}  // namespace

void ReportWhenShown(QWidget& window, QWidget& entry, QWidget& label) {
  new Ready(window, entry, label);
}

}  // namespace tesavor::bench
