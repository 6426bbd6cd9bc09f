// A label as a transparent QLabel: caption, colour, font, sizing, pointer, click report and
// the screen reader's view of it: its role, a name that carries the caption, and its news.
#include "tesavor/platform/label.h"

#include <QPointer>

#include "accessibility.h"
#include "clickable_label.h"
#include "convert.h"
#include "units.h"
#include "window_impl.h"

namespace tesavor::platform {

struct Label::Impl {
  QPointer<qt::ClickableLabel> Widget;
  QPointer<qt::Notifier> News;  // made on the first announcement
  LabelSizing Sizing = LabelSizing::Fixed;
  QString AccessibleName;
};

namespace {

// A label with a name of its own is read as that name, ": " and the caption.
void ShowCaption(Label::Impl& impl, const QString& caption) {
  qt::ClickableLabel& widget = *impl.Widget;
  widget.setText(caption);
  if (impl.Sizing == LabelSizing::FitText) widget.adjustSize();
  if (!impl.AccessibleName.isEmpty())
    widget.setAccessibleName(impl.AccessibleName + QLatin1String(": ") + caption);
}

}  // namespace

Label::Label(Window& parent, const LabelSettings& settings) : impl_(std::make_unique<Impl>()) {
  auto* widget = new qt::ClickableLabel(qt::ControlParent(parent),
                                        settings.Role == LabelRole::Link
                                            ? qt::ClickableLabel::Kind::Link
                                            : qt::ClickableLabel::Kind::Text);
  impl_->Widget = widget;
  impl_->Sizing = settings.Sizing;
  impl_->AccessibleName = qt::ToQString(settings.AccessibleName);
  widget->setObjectName(qt::ToObjectName(settings.Name));
  widget->setTextFormat(Qt::PlainText);
  widget->setWordWrap(settings.Sizing == LabelSizing::Wrap);
  widget->setAlignment((settings.Align == TextAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft) |
                       Qt::AlignTop);
  if (settings.Font) widget->setFont(qt::ToFont(*settings.Font));
  QPalette colors = widget->palette();
  colors.setColor(QPalette::WindowText, qt::ToColor(settings.Color));
  widget->setPalette(colors);
  if (settings.Pointer == PointerShape::UpArrow) widget->setCursor(Qt::UpArrowCursor);
  widget->setGeometry(qt::ToPixels(settings.Bounds));
  ShowCaption(*impl_, qt::ToQString(settings.Caption));
}

Label::~Label() {
  delete impl_->News.data();
  delete impl_->Widget.data();
}

void Label::SetCaption(std::u16string_view caption) {
  if (impl_->Widget) ShowCaption(*impl_, qt::ToQString(caption));
}

void Label::Announce(std::u16string_view message) {
  if (!impl_->Widget) return;
  if (!impl_->News) impl_->News = new qt::Notifier(impl_->Widget->window());
  impl_->News->Say(qt::ToQString(message));
}

void Label::OnClick(std::function<void()> handler) {
  if (impl_->Widget) impl_->Widget->ClickHandler = std::move(handler);
}

}  // namespace tesavor::platform
