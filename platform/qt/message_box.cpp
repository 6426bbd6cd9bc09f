// The modal message box as a QMessageBox with the icon and buttons a Windows style names.
#include "tesavor/platform/message_box.h"

#include <QMessageBox>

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

}  // namespace

// Every message of the program has the one button set MB_OK; other sets show OK as well.
void ShowMessage(Window& owner, const ReportMessage& message) {
  QString text = qt::ToQString(message.Text);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  const QString title =
      message.Title.empty() ? qt::ApplicationTitle() : qt::ToQString(message.Title);
  QMessageBox box(IconOf(message.Style), title, text, QMessageBox::Ok, qt::ParentWidget(owner));
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::WindowModal);
  box.exec();
}

}  // namespace tesavor::platform
