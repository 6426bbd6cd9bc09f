// A top-level window as a QWidget: fixed client size, border and owner, placement on first
// show, the command keys it acts on and the report of its closing.
#include "window_impl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include "accessibility.h"
#include "convert.h"
#include "title_bar.h"
#include "units.h"

namespace tesavor::platform::qt {
namespace {

// The background of a classic dialog window, which the drawing's edges are blended into.
constexpr QRgb kWindowColor = qRgb(240, 240, 240);

// A window that can be minimised: a main window with the fixed single border.
bool Minimisable(const WindowSettings& settings) {
  return settings.Border == WindowBorder::FixedSingle && settings.InTaskbar;
}

Qt::WindowFlags FlagsFor(const WindowSettings& settings) {
  // Where the title strip is drawn by the window itself, the toolkit draws none.
  const Qt::WindowFlags own = TitleBar::Wanted() ? Qt::FramelessWindowHint : Qt::WindowFlags();
  if (!Minimisable(settings)) return own | Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  return own | Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
         Qt::WindowCloseButtonHint;
}

bool CommandKeyOf(int key, CommandKey& command) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      command = CommandKey::Enter;
      return true;
    case Qt::Key_F1:
      command = CommandKey::F1;
      return true;
    case Qt::Key_Escape:
      command = CommandKey::Escape;
      return true;
    default:
      return false;
  }
}

}  // namespace

FormWidget::FormWidget(const WindowSettings& settings, QWidget* owner)
    : QWidget(owner, FlagsFor(settings)), Dialog(settings.Dialog) {
  InstallAccessibleInterfaces();
  setObjectName(ToObjectName(settings.Name));
  setWindowTitle(ToQString(settings.Title));
  const QSize client = ToPixels(settings.ClientSize);
  if (TitleBar::Wanted()) {
    setFixedSize(client.width(), client.height() + TitleBar::Height());
    new TitleBar(*this, Minimisable(settings));
    Client = new QWidget(this);
    Client->setGeometry(0, TitleBar::Height(), client.width(), client.height());
  } else {
    setFixedSize(client);
  }
  setFont(DefaultFont());
  QPalette colors = palette();
  colors.setColor(QPalette::Window, QColor(kWindowColor));
  setPalette(colors);
  Watch(this);
}

FormWidget::~FormWidget() = default;

void FormWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  if (ClosePending) return;
  ClosePending = true;
  // An owned window that had the focus hands it to its owner, also where no window manager
  // does.
  if (isActiveWindow() && parentWidget() != nullptr && parentWidget()->window()->isVisible())
    parentWidget()->window()->activateWindow();
  // Called from the event loop, where the handler may destroy the Window and this widget.
  QPointer<FormWidget> self(this);
  QMetaObject::invokeMethod(
      qApp, [self] { if (self) self->ReportClosed(); }, Qt::QueuedConnection);
}

// The keys are watched on the window's widgets, each as it is added, not on the whole program:
// an event filter of a widget runs after those of the program, among them the one through
// which Qt holds back each key from the keyboard while a screen reader's listeners are
// registered, and posts a copy of it once they have let it through. So a key is seen once,
// as it comes or as its copy, and not at all if a listener keeps it.
void FormWidget::Watch(QObject* object) {
  object->installEventFilter(this);
  for (QObject* child : object->children())
    if (child->isWidgetType()) Watch(child);
}

// Each key from the keyboard comes first to the window the toolkit keeps for the widget, and
// from there to the focused widget: there it is known as a new key, even where it was made in
// the memory of a key whose release never came (one the toolkit dropped while a box was
// modal), which the window would otherwise take for that key still passing on to parents.
void FormWidget::WatchHandle() {
  if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
}

void FormWidget::ReportClosed() {
  if (!ClosePending || isVisible()) return;  // shown again in the meantime
  ClosePending = false;
  if (!ClosedHandler) return;
  const auto handler = ClosedHandler;  // the call may destroy this widget and its handler
  handler();
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ChildAdded) {
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) Watch(child);
    return false;
  }
  if (watched == this && type == QEvent::WinIdChange) {
    WatchHandle();
    return false;
  }
  if (!watched->isWidgetType()) {
    if (type == QEvent::KeyPress && watched == windowHandle()) arrivingPress_ = event;
    return false;
  }
  auto* receiver = static_cast<QWidget*>(watched);
  if (type == QEvent::KeyRelease) {
    reportedPress_ = nullptr;
    return false;
  }
  if (type != QEvent::KeyPress || receiver->window() != this) return false;
  if (event == arrivingPress_) {
    arrivingPress_ = nullptr;
  } else if (event == reportedPress_ && reportedReceiver_ && receiver != reportedReceiver_ &&
             receiver->isAncestorOf(static_cast<QWidget*>(reportedReceiver_.data()))) {
    // A key the widget it was reported at did not take goes on to that widget's parents:
    // it is one key press.
    return false;
  }
  reportedPress_ = event;
  reportedReceiver_ = receiver;
  CommandKey command;
  if (CommandKeyHandler && CommandKeyOf(static_cast<QKeyEvent*>(event)->key(), command))
    CommandKeyHandler(command);
  return false;  // the focused control still gets the key
}

}  // namespace tesavor::platform::qt

namespace tesavor::platform {

Window::Window(const WindowSettings& settings) : impl_(std::make_unique<Impl>()) {
  QWidget* owner = settings.Owner != nullptr ? qt::ParentWidget(*settings.Owner) : nullptr;
  impl_->Widget = new qt::FormWidget(settings, owner);
  impl_->Placement = settings.Placement;
}

Window::~Window() { delete impl_->Widget; }

void Window::Show() {
  if (!impl_->Widget) return;
  qt::FormWidget& widget = *impl_->Widget;
  if (!impl_->Placed) {
    impl_->Placed = true;
    QRect area;
    if (impl_->Placement == WindowPlacement::CenterOwner && widget.parentWidget() != nullptr)
      area = widget.parentWidget()->window()->geometry();
    else if (QScreen* screen = widget.screen())
      area = screen->availableGeometry();
    if (area.isValid()) widget.move(area.center() - QPoint(widget.width() / 2, widget.height() / 2));
  }
  widget.ClosePending = false;
  widget.show();
  widget.WatchHandle();
  widget.raise();
  widget.activateWindow();
}

void Window::Close() {
  if (impl_->Widget) impl_->Widget->close();
}

void Window::OnCommandKey(std::function<void(CommandKey)> handler) {
  if (impl_->Widget) impl_->Widget->CommandKeyHandler = std::move(handler);
}

void Window::OnClosed(std::function<void()> handler) {
  if (impl_->Widget) impl_->Widget->ClosedHandler = std::move(handler);
}

}  // namespace tesavor::platform
