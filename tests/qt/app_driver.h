// Drives the real windows as a user does: a fresh Form1, keys to the focused widget, clicks on
// named controls, pastes through the clipboard, and reads back what the windows show.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

#include "form1.h"

namespace tesavor::testing {

// How long a test waits for what the windows must come to show before it fails. (Qt Test's
// QTRY_ macros only return from a failing GoogleTest body, which then passes: wait with
// QTest::qWaitFor and judge with the GoogleTest assertions instead.)
inline constexpr int kWaitMs = 5000;

class AppDriver {
 public:
  AppDriver();
  ~AppDriver();

  // Destroys the running Form1 (and with it any About window) and loads and shows a new one.
  void Start();
  // Destroys the running Form1 without starting another.
  void Stop();

  QWidget* Form1Window() const;
  // The About windows that are open (shown) now.
  QList<QWidget*> Form2Windows() const;
  // Every widget named Form2 that still exists, open or not.
  QList<QWidget*> Form2Objects() const;
  QLineEdit* Entry() const;
  QLabel* Caption() const;
  // A control by its table name: "Label1", "Image1" or "Form2.Image1", "Form2.Label4".
  QWidget* Control(const QString& name) const;

  // The widget that keys go to: the focused one, else the active window.
  QWidget* KeyTarget() const;

  // Each returns an empty text or what went wrong.
  QString Type(const QString& keys);
  QString Click(const QString& name);
  // The left button pressed on the control and released outside it.
  QString Slip(const QString& name);
  QString CloseForm2();
  // Selects the entry's whole text and pastes the text over it through the clipboard, as the
  // entry's context menu does.
  QString PasteOver(const QString& text);
  // Pastes at the caret without selecting first.
  QString PasteAtCaret(const QString& text);

  // Lets the posted events run (closing, deferred deletion) and, as a window manager does,
  // activates a newly shown window or, when none is active, the main window.
  void Settle();

  // Waits until the window itself is the active window. QTest::qWaitForWindowActive will not
  // do for an owned window: its QWindow counts as active while its owner has the focus.
  static bool WaitUntilActive(QWidget* window, int timeoutMs = 5000);

 private:
  QString Paste(const QString& text, bool selectAll);
  // The control to press on, or what is wrong with it.
  QWidget* Clickable(const QString& name, QString& error) const;

  std::unique_ptr<Form1> form1_;
  QList<QPointer<QWidget>> known_windows_;
};

}  // namespace tesavor::testing
