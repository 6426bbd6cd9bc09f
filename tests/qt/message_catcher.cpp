// The message box catcher: the timer keeps firing inside exec()'s own event loop.
#include "message_catcher.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace tesavor::testing {

// Records and dismisses message boxes while the code that opened them is still blocked in its
// modal loop. A catcher has to exist before the step that may open a box, and its list is read
// after the step returns. Each poll handles the active modal box, copying what it shows before
// closing it.
QString IconName(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::NoIcon:
      return QStringLiteral("none");
    case QMessageBox::Information:
      return QStringLiteral("information");
    case QMessageBox::Warning:
      return QStringLiteral("warning");
    case QMessageBox::Critical:
      return QStringLiteral("critical");
    case QMessageBox::Question:
      return QStringLiteral("question");
  }
  return QStringLiteral("unknown");
}

MessageCatcher::MessageCatcher() {
  timer_.setInterval(2);
  // The lambda holds this with no context object; that works because the connection dies with
  // timer_, a member, and the catcher cannot be copied.
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

MessageCatcher::~MessageCatcher() { timer_.stop(); }

void MessageCatcher::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;
  SeenMessage seen;
  seen.Title = box->windowTitle();
  seen.Icon = box->icon();
  seen.Text = box->text();
  // Of the box's labels, the one with a pixmap is the icon; the text labels have none.
  for (QLabel* picture : box->findChildren<QLabel*>())
    if (!picture->pixmap().isNull())
      if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture))
        seen.IconSpokenName = accessible->text(QAccessible::Name);
  if (QWidget* owner = box->parentWidget()) seen.OwnerWindow = owner->window()->objectName();
  seen.Modal = box->windowModality() != Qt::NonModal;
  const QList<QAbstractButton*> buttons = box->buttons();
  for (QAbstractButton* button : buttons) seen.Buttons.append(button->text());
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  seen.OkOnly = buttons.size() == 1 && ok != nullptr;
  // Press the OK button as a user would; any other box is closed so that the step returns.
  if (ok != nullptr) {
    QTest::mouseClick(ok, Qt::LeftButton);
    seen.ClosedByOk = !box->isVisible();
  }
  // Reached with the box still up when there is no OK button or the click did not close it;
  // without done() the blocked step would never return.
  if (box->isVisible()) box->done(0);
  seen_.append(seen);
}

QList<QMessageBox*> OpenMessageBoxes() {
  QList<QMessageBox*> open;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
      open.append(box);
  return open;
}

}  // namespace tesavor::testing
