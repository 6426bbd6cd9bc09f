// A QLabel that reports a click: a left button pressed and released inside it; as a link or a
// button, also Enter or space pressed while it has the keyboard focus.
#include "clickable_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace tesavor::platform::qt {

ClickableLabel::ClickableLabel(QWidget* parent, Kind kind) : QLabel(parent), kind_(kind) {
  // Reached by Tab only: a click with the mouse leaves the focus where it was.
  if (kind_ != Kind::Text) setFocusPolicy(Qt::TabFocus);
}

ClickableLabel::~ClickableLabel() = default;

void ClickableLabel::Click() {
  if (ClickHandler) ClickHandler();
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
  pressed_ = true;
  event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QLabel::mouseReleaseEvent(event);
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) Click();
}

// Enter and space click once a press: the keyboard's repeats of a held key do not.
void ClickableLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool clickKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  if (kind_ == Kind::Text || !clickKey || event->modifiers() & ~Qt::KeypadModifier)
    return QLabel::keyPressEvent(event);
  event->accept();
  if (!event->isAutoRepeat()) Click();
}

// The focused link or button shows the dotted focus frame around it.
void ClickableLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QStyleOptionFocusRect frame;
  frame.initFrom(this);
  // Also when the focus came with the window, not by a key: only the keyboard reaches it.
  frame.state |= QStyle::State_KeyboardFocusChange;
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

}  // namespace tesavor::platform::qt
