// The label-and-edit floor window, laid out in pixels as the main window is at 96 dpi.
#include "label_edit.h"

namespace tesavor::bench {

LabelEditWindow::LabelEditWindow()
    : Edit(new QLineEdit(QStringLiteral("104"), &Window)),
      Label(new QLabel(QStringLiteral("100 nF"), &Window)) {
  Window.setWindowTitle(QStringLiteral("Tesavor"));
  Window.setFixedSize(241, 241);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(12);
  font.setBold(true);
  Edit->setFont(font);
  Edit->setMaxLength(3);
  Edit->setGeometry(64, 68, 49, 19);
  Label->setFont(font);
  Label->setGeometry(0, 216, 66, 20);
  QObject::connect(Edit, &QLineEdit::textChanged, Label, &QLabel::setText);
}

}  // namespace tesavor::bench
