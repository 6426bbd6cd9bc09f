// A QLabel that reports a click: a left button pressed and released inside it; as a link or a
// button, also Enter or space pressed while it has the keyboard focus.
#pragma once

#include <functional>

#include <QLabel>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace tesavor::platform::qt {

class ClickableLabel final : public QLabel {
 public:
  // What the label is to the keyboard and to screen readers.
  enum class Kind { Text, Link, Button };

  explicit ClickableLabel(QWidget* parent, Kind kind = Kind::Text);
  ~ClickableLabel() override;

  Kind Role() const { return kind_; }
  // The click's report, for a screen reader's press action as for the mouse and the keys.
  void Click();

  std::function<void()> ClickHandler;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Kind kind_;
  bool pressed_ = false;
};

}  // namespace tesavor::platform::qt
