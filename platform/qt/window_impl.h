// The Qt side of a top-level window, shared with the controls that are placed on it.
#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "tesavor/platform/window.h"

class QCloseEvent;
class QEvent;

namespace tesavor::platform::qt {

// The window's widget. It watches the keys that reach any of its widgets, before the focused
// one gets them and after Qt's accessibility bridge has had them, and reports its closing from
// the event loop.
class FormWidget final : public QWidget {
 public:
  FormWidget(const WindowSettings& settings, QWidget* owner);
  ~FormWidget() override;

  std::function<void(CommandKey)> CommandKeyHandler;
  std::function<void()> ClosedHandler;
  // What the controls are placed on: the window itself, or the area below a title strip the
  // window draws itself.
  QWidget* Client = this;
  bool ClosePending = false;  // closed, and OnClosed not yet called
  bool Dialog = false;        // known to screen readers as a dialog

  // Watches the window the toolkit hands the keys to, once it is made.
  void WatchHandle();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReportClosed();
  void Watch(QObject* object);  // and the widgets it holds, now and later

  // The key press that has just come to the window and not yet to any of its widgets: the
  // first widget it comes to is the one it is meant for.
  const QEvent* arrivingPress_ = nullptr;
  // The key press last reported and the widget it was reported at, so that its passing on
  // to that widget's parents is not reported again. Both are only compared, never followed:
  // the event may be gone, and a later one made where it was.
  const QEvent* reportedPress_ = nullptr;
  QPointer<QObject> reportedReceiver_;
};

}  // namespace tesavor::platform::qt

namespace tesavor::platform {

struct Window::Impl {
  QPointer<qt::FormWidget> Widget;  // owned; deleted with the Window or with its owner's
  WindowPlacement Placement = WindowPlacement::CenterScreen;
  bool Placed = false;
};

inline Window::Impl& ImplOf(const Window& window) { return *window.impl_; }

}  // namespace tesavor::platform

namespace tesavor::platform::qt {

// The window's widget, which owned windows and message boxes belong to.
inline QWidget* ParentWidget(Window& window) { return ImplOf(window).Widget.data(); }

// The widget that a control placed on the window becomes a child of.
inline QWidget* ControlParent(Window& window) {
  qt::FormWidget* widget = ImplOf(window).Widget.data();
  return widget ? widget->Client : nullptr;
}

}  // namespace tesavor::platform::qt
