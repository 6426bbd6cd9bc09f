// A label as a positioned text element (a link as an <a>): caption, colour, font, sizing,
// pointer, click report, its name for screen readers and its news.
#include "tesavor/platform/label.h"

#include "dom.h"
#include "events.h"
#include "units.h"

namespace tesavor::platform {

struct Label::Impl final : web::ClickTarget {};

Label::Label(Window& parent, const LabelSettings& settings) : impl_(std::make_unique<Impl>()) {
  const FontSettings& font = settings.Font ? *settings.Font : kWindowDefaultFont;
  const TwipRect& b = settings.Bounds;
  impl_->Id = tw_label_create(
      impl_.get(), web::WindowId(parent), settings.Name.data(), web::Length(settings.Name),
      web::ToCssPixels(b.Left), web::ToCssPixels(b.Top), web::ToCssPixels(b.Width),
      web::ToCssPixels(b.Height), web::FontPixels(font), font.Bold, web::ToColor(settings.Color),
      settings.Align == TextAlign::Center, static_cast<int>(settings.Sizing),
      settings.Pointer == PointerShape::UpArrow, settings.Role == LabelRole::Link,
      settings.AccessibleName.data(), web::Length(settings.AccessibleName));
  SetCaption(settings.Caption);
}

Label::~Label() { tw_node_remove(impl_->Id); }

void Label::SetCaption(std::u16string_view caption) {
  tw_label_set_caption(impl_->Id, caption.data(), web::Length(caption));
}

void Label::Announce(std::u16string_view message) {
  tw_label_announce(impl_->Id, message.data(), web::Length(message));
}

void Label::OnClick(std::function<void()> handler) {
  impl_->Handler = std::move(handler);
  tw_clickable(impl_->Id);
}

}  // namespace tesavor::platform
