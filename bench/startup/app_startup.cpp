// The app's start-up exactly as its main() does it (application, Form1, show, event loop),
// with the first-frame watcher on Form1's window added from outside.
#include <QApplication>
#include <QWidget>

#include "first_frame.h"
#include "form1.h"
#include "tesavor/platform/application.h"

int main() {
  tesavor::platform::Application application(u"Tesavor");
  tesavor::Form1 form1;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QLatin1String("Form1")) new tesavor::bench::FirstFrame(*window);
  form1.Show();
  return application.Run();
}
