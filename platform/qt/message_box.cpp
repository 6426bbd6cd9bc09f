// The modal message box as a QMessageBox with the icon and buttons a Windows style names, its
// icon named and its text said for screen readers, and the focus given back when it closes.
#include "tesavor/platform/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

#include "application_title.h"
#include "convert.h"
#include "window_impl.h"

namespace tesavor::platform {
namespace {

constexpr std::int32_t kIconMask = 0xF0;

QMessageBox::Icon IconOf(std::int32_t style) {
  switch (style & kIconMask) {
    case 0x10:
      return QMessageBox::Critical;
    case 0x20:
      return QMessageBox::Question;
    case kStyleIconWarning:
      return QMessageBox::Warning;
    case kStyleIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// What a screen reader calls the icon, as the system's own boxes name theirs.
QString IconName(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Critical:
      return QStringLiteral("Chyba");
    case QMessageBox::Question:
      return QStringLiteral("Otázka");
    case QMessageBox::Warning:
      return QStringLiteral("Upozornění");
    case QMessageBox::Information:
      return QStringLiteral("Informace");
    case QMessageBox::NoIcon:
      break;
  }
  return {};
}

}  // namespace

// Every message of the program has the one button set MB_OK; other sets show OK as well.
void ShowMessage(Window& owner, const ReportMessage& message) {
  QString text = qt::ToQString(message.Text);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  const QString title = qt::ToQString(message.Title.empty() ? ApplicationTitle()
                                                            : std::u16string_view(message.Title));
  const QMessageBox::Icon icon = IconOf(message.Style);
  QMessageBox box(icon, title, text, QMessageBox::Ok, qt::ParentWidget(owner));
  box.setTextFormat(Qt::PlainText);
  if (auto* picture = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
    picture->setAccessibleName(IconName(icon));
  // The text is said once as the box opens, however short: it is the box's description, and
  // its label, tied to the box, is no loose text of the box that a screen reader would read as
  // well (Orca 48 reads a loose text only from three words on, Orca 43 reads it and the
  // description both).
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    box.setAccessibleDescription(text);
    label->setBuddy(&box);
  }
  box.setWindowModality(Qt::WindowModal);
  // The focus goes back where it was when the box closes, also where no window manager
  // hands it back.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  const QPointer<QWidget> window = qt::ParentWidget(owner);
  box.exec();
  if (window && window->isVisible()) window->activateWindow();
  if (focused && focused->isVisible()) focused->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace tesavor::platform
