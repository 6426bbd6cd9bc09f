// The title strip a window draws itself where the toolkit's own would offer what the window
// cannot do: on Wayland, Qt's client-side title bar always has a maximise button, even for a
// window of fixed size. This one holds the icon, the title, and minimise and close buttons as
// the window's border allows.
#pragma once

#include <QWidget>

class QMouseEvent;
class QPaintEvent;

namespace tesavor::platform::qt {

class TitleBar final : public QWidget {
 public:
  TitleBar(QWidget& window, bool minimise);

  // The strip's height in pixels.
  static int Height();
  // Whether windows draw this strip here: where the toolkit's title bar is drawn by the
  // program itself (Wayland), not by the window manager.
  static bool Wanted();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tesavor::platform::qt
