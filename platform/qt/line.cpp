// A line one pixel wide, drawn by a small widget that covers just the line's extent.
#include "tesavor/platform/line.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "convert.h"
#include "units.h"
#include "window_impl.h"

namespace tesavor::platform::qt {
namespace {

class LineWidget final : public QWidget {
 public:
  LineWidget(QWidget* parent, QPoint from, QPoint to, QColor color)
      : QWidget(parent), color_(color) {
    // Both corners count as part of a QRect, so a level line still gets a height of one pixel:
    // (10,20) to (50,20) gives 41 by 1.
    const QRect extent = QRect(from, to).normalized();
    setGeometry(extent);
    // Painting uses the widget's own coordinates, so the ends are taken relative to its corner:
    // here (0,0) and (40,0).
    from_ = from - extent.topLeft();
    to_ = to - extent.topLeft();
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(color_, 1));
    painter.drawLine(from_, to_);
  }

 private:
  QColor color_;
  QPoint from_;
  QPoint to_;
};

}  // namespace
}  // namespace tesavor::platform::qt

namespace tesavor::platform {

struct Line::Impl {
  // Becomes null if the Qt parent deletes the widget first, which makes the destructor's delete
  // harmless.
  QPointer<QWidget> Widget;
};

Line::Line(Window& parent, TwipPoint from, TwipPoint to, Rgb color)
    : impl_(std::make_unique<Impl>()) {
  impl_->Widget = new qt::LineWidget(qt::ControlParent(parent), qt::ToPixels(from),
                                     qt::ToPixels(to), qt::ToColor(color));
}

Line::~Line() { delete impl_->Widget.data(); }

}  // namespace tesavor::platform
