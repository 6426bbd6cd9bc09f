// Opens the real main window, plays a few user steps on it and saves a PNG of each window and
// message box into the directory given as the only argument.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

#include "form1.h"
#include "tesavor/platform/application.h"

namespace {

QString outputDir;
// Save, Control and CaptureMessage add to this count and let the run go on, so one missing picture
// does not cost the later ones; main turns a nonzero count into exit status 1.
int failures = 0;

void Save(const QPixmap& picture, const char* name) {
  const QString path = QDir(outputDir).filePath(QString::fromLatin1(name));
  if (picture.isNull() || !picture.save(path)) {
    std::fprintf(stderr, "tesavor_screenshot: could not save %s\n", qPrintable(path));
    ++failures;
    return;
  }
  std::printf("%s\n", qPrintable(path));
}

// Tries the top-level widgets first, then every widget that is a window. A hidden window does not
// match, so null can also mean that it exists but is not shown.
QWidget* WindowNamed(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String(name) && widget->isVisible()) return widget;
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->objectName() == QLatin1String(name) && widget->isWindow() && widget->isVisible())
      return widget;
  return nullptr;
}

// A null window counts as a failure just like a missing control. Callers must cope with a null
// result; Click ignores it.
template <typename T>
T* Control(QWidget* window, const char* name) {
  T* control = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
  if (control == nullptr) {
    std::fprintf(stderr, "tesavor_screenshot: no control %s\n", name);
    ++failures;
  }
  return control;
}

// Keeps the event loop running for 150 ms, so pending repaints are handled before a grab; a plain
// sleep would leave them waiting.
void Settle() { QTest::qWait(150); }

// Does what opens a message box, saves the box once it is drawn, and presses its OK.
void CaptureMessage(const std::function<void()>& open, const char* name) {
  bool seen = false;
  // Armed before open(), because the callback has to run in the event loop of the modal box while
  // open() is still waiting. The click on OK then lets open() return.
  QTimer::singleShot(300, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen = true;
    Save(box->grab(), name);
    // The whole screen also shows the window frame, which grab() leaves out. For
    // "value-report.png" the second file is "screen-value-report.png".
    if (QScreen* screen = box->screen()) Save(screen->grabWindow(0), (QByteArray("screen-") + name).constData());
    box->button(QMessageBox::Ok)->click();
  });
  open();
  if (!seen) {
    std::fprintf(stderr, "tesavor_screenshot: no message box for %s\n", name);
    ++failures;
  }
}

void Click(QWidget* control) {
  if (control) QTest::mouseClick(control, Qt::LeftButton);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tesavor_screenshot OUTPUT_DIRECTORY\n");
    return 2;
  }
  outputDir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(outputDir);

  // Declared before the form so that it is destroyed after it; Qt widgets need a live application
  // object.
  tesavor::platform::Application application(u"Tesavor");
  tesavor::Form1 form1;
  form1.Show();
  QWidget* main = WindowNamed("Form1");
  if (main == nullptr || !QTest::qWaitForWindowExposed(main)) {
    std::fprintf(stderr, "tesavor_screenshot: the main window did not appear\n");
    return 1;
  }
  Settle();
  Save(main->grab(), "main-window.png");

  auto* label1 = Control<QLabel>(main, "Label1");
  auto* entry = Control<QLineEdit>(main, "Text2");
  CaptureMessage([&] { Click(label1); }, "value-report.png");

  // The edits build on each other: with the caret at the end, two characters go here and a third
  // goes before 475 is typed.
  if (entry) {
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClick(entry, Qt::Key_Backspace);
  }
  Settle();
  Save(main->grab(), "main-window-error.png");
  CaptureMessage([&] { Click(label1); }, "error-report.png");

  if (entry) {
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClicks(entry, "475");
  }
  Settle();
  Save(main->grab(), "main-window-475.png");
  CaptureMessage([&] { Click(label1); }, "value-report-475.png");

  if (entry) {
    const QPoint at = entry->rect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, entry->mapToGlobal(at));
    QCoreApplication::sendEvent(entry, &menuEvent);
    Settle();
    // Without an open popup this picture is skipped and no failure is counted.
    if (QWidget* menu = QApplication::activePopupWidget()) {
      Save(menu->screen()->grabWindow(0), "screen-entry-menu.png");
      menu->close();
      Settle();
    }
  }

  Click(Control<QLabel>(main, "Image1"));
  Settle();
  QWidget* about = WindowNamed("Form2");
  if (about == nullptr) {
    std::fprintf(stderr, "tesavor_screenshot: the About window did not appear\n");
    return 1;
  }
  Save(about->grab(), "about-window.png");
  Save(about->screen()->grabWindow(0), "screen-about.png");
  // Both windows are searched for an Image1, so the window passed decides which one is clicked.
  CaptureMessage([&] { Click(Control<QLabel>(about, "Image1")); }, "ceramic-text.png");
  return failures == 0 ? 0 : 1;
}
