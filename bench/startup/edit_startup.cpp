// The floor for the app's start-up: the label-and-edit window, timed to its first frame.
#include <QApplication>

#include "first_frame.h"
#include "label_edit.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tesavor::bench::LabelEditWindow floor;
  new tesavor::bench::FirstFrame(floor.Window);
  floor.Window.show();
  return application.exec();
}
