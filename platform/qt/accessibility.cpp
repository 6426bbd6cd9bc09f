// The program's own accessible interfaces: links and buttons made of labels, the About window
// as a dialog, and the notification object; Qt's own serve every other widget.
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include "clickable_label.h"
#include "window_impl.h"

namespace tesavor::platform::qt {
namespace {

// A label that is a link or a button: its role, its name (which carries its caption) and the
// press action, which clicks it as the mouse does.
class ClickableAccessible final : public QAccessibleWidget {
 public:
  ClickableAccessible(ClickableLabel* label, QAccessible::Role role)
      : QAccessibleWidget(label, role) {}

  QString text(QAccessible::Text t) const override {
    const auto* label = static_cast<const ClickableLabel*>(widget());
    if (t == QAccessible::Name)
      return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != pressAction()) return QAccessibleWidget::doAction(action);
    // From the event loop: the click may open a modal box, which must not run inside the
    // screen reader's call.
    QPointer<ClickableLabel> label(static_cast<ClickableLabel*>(widget()));
    QMetaObject::invokeMethod(
        label.data(), [label] { if (label) label->Click(); }, Qt::QueuedConnection);
  }
};

// The notification: named with its last message, never focusable.
class NotifierAccessible final : public QAccessibleWidget {
 public:
  explicit NotifierAccessible(Notifier* notifier)
      : QAccessibleWidget(notifier, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->accessibleName();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* Create(const QString&, QObject* object) {
  if (auto* label = dynamic_cast<ClickableLabel*>(object)) {
    switch (label->Role()) {
      case ClickableLabel::Kind::Link:
        return new ClickableAccessible(label, QAccessible::Link);
      case ClickableLabel::Kind::Button:
        return new ClickableAccessible(label, QAccessible::Button);
      case ClickableLabel::Kind::Text:
        return nullptr;
    }
  }
  if (auto* notifier = dynamic_cast<Notifier*>(object)) return new NotifierAccessible(notifier);
  if (auto* form = dynamic_cast<FormWidget*>(object); form != nullptr && form->Dialog)
    return new QAccessibleWidget(form, QAccessible::Dialog);
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(&Create);
    return true;
  }();
  (void)installed;
}

Notifier::Notifier(QWidget* window) : QWidget(window) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 1, 1);
  hide();
}

Notifier::~Notifier() = default;

// A screen reader reads a notification when it appears. The first message shows the widget;
// each later one is reported as shown anew while the widget stays, since hiding and showing it
// has the toolkit ask the X server where the pointer is, twice for every keystroke.
void Notifier::Say(const QString& message) {
  setAccessibleName(message);
  if (isHidden()) {
    show();
    lower();
    return;
  }
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace tesavor::platform::qt
