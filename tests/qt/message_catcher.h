// Catches the message boxes that a user step opens: it polls from a timer while the step's
// modal loop runs, notes what each box shows, and presses its OK button.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace tesavor::testing {

struct SeenMessage {
  QString Title;
  QMessageBox::Icon Icon;
  QString Text;
  QString OwnerWindow;     // objectName of the window the box is modal to
  bool Modal = false;
  QStringList Buttons;     // the button texts
  bool OkOnly = false;     // exactly one button, the standard OK
  bool ClosedByOk = false;
  QString IconSpokenName;  // what a screen reader calls the icon's picture
};

QString IconName(QMessageBox::Icon icon);

class MessageCatcher {
 public:
  MessageCatcher();
  ~MessageCatcher();
  MessageCatcher(const MessageCatcher&) = delete;
  MessageCatcher& operator=(const MessageCatcher&) = delete;

  // The boxes seen so far, in the order they opened.
  const QList<SeenMessage>& Seen() const { return seen_; }

 private:
  void Poll();

  QTimer timer_;
  QList<SeenMessage> seen_;
};

// Message boxes that are open now (none should be, between steps).
QList<QMessageBox*> OpenMessageBoxes();

}  // namespace tesavor::testing
