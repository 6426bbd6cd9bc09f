// A top-level window as a page element: the main window a region of the page, an owned one
// a dialog element in front of it; the command keys it acts on and the report of its closing.
#include "dom.h"
#include "units.h"
#include "window_impl.h"

namespace tesavor::platform {

Window::Impl& ImplOf(const Window& window) { return *window.impl_; }

namespace web {

int WindowId(const Window& window) { return ImplOf(window).Id; }

}  // namespace web

Window::Window(const WindowSettings& settings) : impl_(std::make_unique<Impl>()) {
  const int owner = settings.Owner ? web::WindowId(*settings.Owner) : 0;
  impl_->Id = tw_window_create(impl_.get(), settings.Name.data(), web::Length(settings.Name),
                               settings.Title.data(), web::Length(settings.Title),
                               web::ToCssPixels(settings.ClientSize.Width),
                               web::ToCssPixels(settings.ClientSize.Height),
                               settings.Border == WindowBorder::ToolWindow, settings.Dialog, owner);
}

Window::~Window() { tw_node_remove(impl_->Id); }

void Window::Show() { tw_window_show(impl_->Id); }

void Window::Close() { tw_window_close(impl_->Id); }

void Window::OnCommandKey(std::function<void(CommandKey)> handler) {
  impl_->CommandKeyHandler = std::move(handler);
}

void Window::OnClosed(std::function<void()> handler) { impl_->ClosedHandler = std::move(handler); }

}  // namespace tesavor::platform
