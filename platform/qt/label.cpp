// A label as a transparent QLabel: caption, colour, font, sizing, pointer, click report and
// the screen reader's view of it.
#include "tesavor/platform/label.h"

#include <QAccessible>
#include <QPointer>

#include "clickable_label.h"
#include "convert.h"
#include "units.h"
#include "window_impl.h"

namespace tesavor::platform {

struct Label::Impl {
  QPointer<qt::ClickableLabel> Widget;
  LabelSizing Sizing = LabelSizing::Fixed;
  bool AnnounceChanges = false;
};

namespace {

// A label that announces its changes keeps its fixed name and carries the caption as its
// description, which a screen reader reads after the name.
void ShowCaption(Label::Impl& impl, const QString& caption) {
  qt::ClickableLabel& widget = *impl.Widget;
  widget.setText(caption);
  if (impl.Sizing == LabelSizing::FitText) widget.adjustSize();
  if (impl.AnnounceChanges) widget.setAccessibleDescription(caption);
}

}  // namespace

Label::Label(Window& parent, const LabelSettings& settings) : impl_(std::make_unique<Impl>()) {
  auto* widget = new qt::ClickableLabel(qt::ParentWidget(parent));
  impl_->Widget = widget;
  impl_->Sizing = settings.Sizing;
  impl_->AnnounceChanges = settings.AnnounceChanges;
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
  if (!settings.AccessibleName.empty()) widget->setAccessibleName(qt::ToQString(settings.AccessibleName));
  widget->setGeometry(qt::ToPixels(settings.Bounds));
  ShowCaption(*impl_, qt::ToQString(settings.Caption));
}

Label::~Label() { delete impl_->Widget.data(); }

void Label::SetCaption(std::u16string_view caption) {
  if (!impl_->Widget) return;
  ShowCaption(*impl_, qt::ToQString(caption));
  if (impl_->AnnounceChanges) {
    QAccessibleEvent changed(impl_->Widget.data(), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
  }
}

void Label::OnClick(std::function<void()> handler) {
  if (impl_->Widget) impl_->Widget->ClickHandler = std::move(handler);
}

}  // namespace tesavor::platform
