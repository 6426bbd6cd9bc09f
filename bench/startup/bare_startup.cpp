// The floor for the app's start-up: a plain Qt 6 window of the main window's size.
#include <QApplication>
#include <QWidget>

#include "first_frame.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Tesavor"));
  window.setFixedSize(241, 241);
  new tesavor::bench::FirstFrame(window);
  window.show();
  return application.exec();
}
