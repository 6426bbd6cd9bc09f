// A picture as an <img> (a button's picture inside a <button>), with its click report.
#include "tesavor/platform/picture.h"

#include "dom.h"
#include "events.h"
#include "units.h"

namespace tesavor::platform {

struct Picture::Impl final : web::ClickTarget {};

Picture::Picture(Window& parent, const PictureSettings& settings)
    : impl_(std::make_unique<Impl>()) {
  const TwipRect& b = settings.Bounds;
  // An absent image goes over as -1. The element is also given the address of Impl, which stays
  // put on the heap.
  impl_->Id = tw_picture_create(
      impl_.get(), web::WindowId(parent), settings.Name.data(), web::Length(settings.Name),
      web::ToCssPixels(b.Left), web::ToCssPixels(b.Top), web::ToCssPixels(b.Width),
      web::ToCssPixels(b.Height), settings.Image ? static_cast<int>(*settings.Image) : -1,
      settings.Role == PictureRole::Button, settings.AccessibleName.data(),
      web::Length(settings.AccessibleName));
}

// This body runs before impl_ is freed, so the element goes while the target it was given still
// exists.
Picture::~Picture() { tw_node_remove(impl_->Id); }

void Picture::SetImage(ImageId image) { tw_picture_set_image(impl_->Id, static_cast<int>(image)); }

void Picture::OnClick(std::function<void()> handler) {
  // Stored first, so the handler is in place once the element becomes clickable.
  impl_->Handler = std::move(handler);
  tw_clickable(impl_->Id);
}

}  // namespace tesavor::platform
