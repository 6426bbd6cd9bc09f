// The app as its main() starts it, telling the keystroke driver where its result label is.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "form1.h"
#include "ready.h"
#include "tesavor/platform/application.h"

int main() {
  tesavor::platform::Application application(u"Tesavor");
  tesavor::Form1 form1;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() != QLatin1String("Form1")) continue;
    auto* entry = window->findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* label = window->findChild<QLabel*>(QStringLiteral("Label1"));
    if (entry && label) tesavor::bench::ReportWhenShown(*window, *entry, *label);
  }
  form1.Show();
  return application.Run();
}
