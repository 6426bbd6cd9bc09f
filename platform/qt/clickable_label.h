// A QLabel that reports a click: a left button pressed and released inside it.
#pragma once

#include <functional>

#include <QLabel>

class QMouseEvent;

namespace tesavor::platform::qt {

class ClickableLabel final : public QLabel {
 public:
  explicit ClickableLabel(QWidget* parent);
  ~ClickableLabel() override;

  std::function<void()> ClickHandler;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace tesavor::platform::qt
