// The driver behind every app test: it only uses what a user or the window manager could do.
#include "app_driver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include "key_script.h"

namespace tesavor::testing {
namespace {

QWidget* WindowNamed(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isWindow()) return widget;
  return nullptr;
}

// The entry's context-menu item with the (translated) caption, without its shortcut hint.
QAction* MenuItem(QMenu& menu, const char* caption) {
  const QString wanted = QCoreApplication::translate("QLineEdit", caption);
  for (QAction* action : menu.actions())
    if (action->text().section(u'\t', 0, 0) == wanted) return action;
  return nullptr;
}

}  // namespace

AppDriver::AppDriver() = default;

AppDriver::~AppDriver() { Stop(); }

void AppDriver::Start() {
  Stop();
  form1_ = std::make_unique<Form1>();
  form1_->Show();
  if (QWidget* window = Form1Window()) (void)QTest::qWaitForWindowExposed(window);
  Settle();
}

void AppDriver::Stop() {
  form1_.reset();
  known_windows_.clear();
  for (int i = 0; i < 2; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

QWidget* AppDriver::Form1Window() const { return form1_ ? WindowNamed("Form1") : nullptr; }

QList<QWidget*> AppDriver::Form2Objects() const {
  QList<QWidget*> found;
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->objectName() == QLatin1String("Form2") && widget->isWindow()) found.append(widget);
  return found;
}

QList<QWidget*> AppDriver::Form2Windows() const {
  QList<QWidget*> open;
  for (QWidget* widget : Form2Objects())
    if (widget->isVisible()) open.append(widget);
  return open;
}

QLineEdit* AppDriver::Entry() const {
  QWidget* window = Form1Window();
  return window ? window->findChild<QLineEdit*>("Text2") : nullptr;
}

QLabel* AppDriver::Caption() const {
  QWidget* window = Form1Window();
  return window ? window->findChild<QLabel*>("Label1") : nullptr;
}

QWidget* AppDriver::Control(const QString& name) const {
  if (name.startsWith(QLatin1String("Form2."))) {
    const QList<QWidget*> open = Form2Windows();
    return open.isEmpty() ? nullptr : open.first()->findChild<QWidget*>(name.mid(6));
  }
  QWidget* window = Form1Window();
  return window ? window->findChild<QWidget*>(name) : nullptr;
}

QWidget* AppDriver::KeyTarget() const {
  if (QWidget* focused = QApplication::focusWidget()) return focused;
  return QApplication::activeWindow();
}

QString AppDriver::Type(const QString& keys) {
  const KeyScript script = ParseKeys(keys);
  if (!script.Error.isEmpty()) return script.Error;
  for (const KeyStroke& key : script.Keys) {
    QWidget* target = KeyTarget();
    if (target == nullptr) return QStringLiteral("no window has the keyboard focus for %1").arg(key.Name);
    Press(target, key);
    Settle();
  }
  return {};
}

QWidget* AppDriver::Clickable(const QString& name, QString& error) const {
  QWidget* control = Control(name);
  if (control == nullptr) error = QStringLiteral("there is no %1 to click").arg(name);
  else if (!control->isVisible()) error = QStringLiteral("%1 is not visible").arg(name);
  return error.isEmpty() ? control : nullptr;
}

QString AppDriver::Click(const QString& name) {
  QString error;
  QWidget* control = Clickable(name, error);
  if (control == nullptr) return error;
  QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
  Settle();
  return {};
}

QString AppDriver::Slip(const QString& name) {
  QString error;
  QWidget* control = Clickable(name, error);
  if (control == nullptr) return error;
  QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
  // The pressed control keeps the mouse: the release still comes to it, from outside.
  const QPoint away = control->rect().bottomRight() + QPoint(6, 6);
  QTest::mouseMove(control, away);
  QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, away);
  Settle();
  return {};
}

QString AppDriver::CloseForm2() {
  const QList<QWidget*> open = Form2Windows();
  if (open.isEmpty()) return QStringLiteral("there is no About window to close");
  open.first()->close();
  Settle();
  return {};
}

QString AppDriver::PasteOver(const QString& text) { return Paste(text, true); }

QString AppDriver::PasteAtCaret(const QString& text) { return Paste(text, false); }

QString AppDriver::Paste(const QString& text, bool selectAll) {
  QLineEdit* entry = Entry();
  if (entry == nullptr) return QStringLiteral("there is no entry to paste into");
  QGuiApplication::clipboard()->setText(text);
  if (selectAll) {
    std::unique_ptr<QMenu> menu(entry->createStandardContextMenu());
    QAction* all = MenuItem(*menu, "Select All");
    if (all == nullptr) return QStringLiteral("the entry's menu has no Select All");
    if (all->isEnabled()) all->trigger();
  }
  // The menu offers Paste only with text on the clipboard; an empty text is pasted as
  // Shift+Insert would paste it.
  std::unique_ptr<QMenu> menu(entry->createStandardContextMenu());
  QAction* paste = MenuItem(*menu, "&Paste");
  if (paste == nullptr) return QStringLiteral("the entry's menu has no Paste");
  if (paste->isEnabled()) {
    paste->trigger();
  } else {
    entry->paste();
  }
  Settle();
  return {};
}

bool AppDriver::WaitUntilActive(QWidget* window, int timeoutMs) {
  // On Wayland only the compositor hands out the focus (the headless Weston of the tests has no
  // keyboard at all): a client's request to be activated is not granted, so none is awaited.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
  const QPointer<QWidget> watched(window);
  return QTest::qWaitFor([&] { return watched && QApplication::activeWindow() == watched; },
                         timeoutMs);
}

void AppDriver::Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QList<QPointer<QWidget>> windows;
  if (QWidget* main = Form1Window(); main != nullptr && main->isVisible()) windows.append(main);
  for (QWidget* about : Form2Windows()) windows.append(about);
  for (const QPointer<QWidget>& window : windows) {
    if (known_windows_.contains(window)) continue;
    // A window manager gives a newly shown window the focus.
    if (!window->isActiveWindow()) {
      window->activateWindow();
      (void)WaitUntilActive(window);
    }
  }
  if (QApplication::activeWindow() == nullptr && !windows.isEmpty()) {
    // ... and gives it back to the owner when the focused window has closed.
    QWidget* main = windows.first();
    main->activateWindow();
    (void)WaitUntilActive(main);
  }
  known_windows_ = windows;
}

}  // namespace tesavor::testing
