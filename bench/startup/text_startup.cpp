// A bare window with one line of bold text: what any window that shows text pays on top of
// the bare window (the font database), for telling the app's own cost apart from it.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "first_frame.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Tesavor"));
  window.setFixedSize(241, 241);
  QLabel caption(QStringLiteral("100 nF"), &window);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(12);
  font.setBold(true);
  caption.setFont(font);
  caption.setGeometry(0, 216, 66, 20);
  new tesavor::bench::FirstFrame(window);
  window.show();
  return application.exec();
}
