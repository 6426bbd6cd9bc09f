// A picture as a QLabel showing a compiled-in image at its own size, with a click report; as
// a button, a tab stop that Enter and space click.
#include "tesavor/platform/picture.h"

#include <QPointer>

#include "clickable_label.h"
#include "convert.h"
#include "resources.h"
#include "units.h"
#include "window_impl.h"

namespace tesavor::platform {

struct Picture::Impl {
  QPointer<qt::ClickableLabel> Widget;
};

Picture::Picture(Window& parent, const PictureSettings& settings) : impl_(std::make_unique<Impl>()) {
  auto* widget = new qt::ClickableLabel(qt::ControlParent(parent),
                                        settings.Role == PictureRole::Button
                                            ? qt::ClickableLabel::Kind::Button
                                            : qt::ClickableLabel::Kind::Text);
  impl_->Widget = widget;
  widget->setObjectName(qt::ToObjectName(settings.Name));
  widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (!settings.AccessibleName.empty()) widget->setAccessibleName(qt::ToQString(settings.AccessibleName));
  // Without an image of its own, the picture is its box, which still takes clicks.
  widget->setGeometry(qt::ToPixels(settings.Bounds));
  if (settings.Image) SetImage(*settings.Image);
}

Picture::~Picture() { delete impl_->Widget.data(); }

void Picture::SetImage(ImageId image) {
  if (!impl_->Widget) return;
  qt::ClickableLabel& widget = *impl_->Widget;
  const QPixmap pixmap = qt::LoadImage(image, widget.devicePixelRatioF());
  widget.setPixmap(pixmap);
  widget.resize(pixmap.deviceIndependentSize().toSize());
}

void Picture::OnClick(std::function<void()> handler) {
  if (impl_->Widget) impl_->Widget->ClickHandler = std::move(handler);
}

}  // namespace tesavor::platform
