// What both keystroke programs tell the driver once their window is on the screen: the X
// window and the area of the label the result appears in, as "window=ID label=X Y W H".
#pragma once

class QWidget;

namespace tesavor::bench {

// Once the window has painted its first frame, gives the entry the keyboard focus and prints
// the line on stdout; the program then runs until it is killed.
void ReportWhenShown(QWidget& window, QWidget& entry, QWidget& label);

}  // namespace tesavor::bench
