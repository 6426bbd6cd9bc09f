// A line as a thin coloured element between two points of the window.
#include "tesavor/platform/line.h"

#include "dom.h"
#include "units.h"

namespace tesavor::platform {

struct Line::Impl {
  int Id = 0;
};

Line::Line(Window& parent, TwipPoint from, TwipPoint to, Rgb color)
    : impl_(std::make_unique<Impl>()) {
  impl_->Id = tw_line_create(web::WindowId(parent), web::ToCssPixels(from.X),
                             web::ToCssPixels(from.Y), web::ToCssPixels(to.X),
                             web::ToCssPixels(to.Y), web::ToColor(color));
}

Line::~Line() { tw_node_remove(impl_->Id); }

}  // namespace tesavor::platform
