// The page's side of the application: the title kept for untitled message boxes, and the event
// loop, which is the browser's own: Run leaves main with the windows still alive.
#include "tesavor/platform/application.h"

#include <emscripten/emscripten.h>

#include "application_title.h"
#include "dom.h"
#include "events.h"

namespace tesavor::platform {

struct Application::Impl {};

Application::Application(std::u16string_view title) : impl_(std::make_unique<Impl>()) {
  SetApplicationTitle(title);
  web::ShareTextBuffer();
}

Application::~Application() = default;

// The browser runs the events from here on. main's frame, and the windows in it, stay as they
// are: the runtime is kept alive and nothing below this call is unwound by destructors.
int Application::Run() {
  tw_app_ready();
  emscripten_exit_with_live_runtime();
  return 0;
}

}  // namespace tesavor::platform
