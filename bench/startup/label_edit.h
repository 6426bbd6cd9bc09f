// The floor both app benchmarks are held against: a window of the main window's size with one
// line edit and one label in the app's places and font, the edit's every change setting the
// label's text. Any Qt program that shows a result of what is typed pays at least this.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace tesavor::bench {

class LabelEditWindow {
 public:
  LabelEditWindow();

  QWidget Window;
  QLineEdit* Edit;
  QLabel* Label;
};

}  // namespace tesavor::bench
