// The label-and-edit floor, telling the keystroke driver where its label is.
#include <QApplication>

#include "label_edit.h"
#include "ready.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  tesavor::bench::LabelEditWindow floor;
  tesavor::bench::ReportWhenShown(floor.Window, *floor.Edit, *floor.Label);
  floor.Window.show();
  return application.exec();
}
