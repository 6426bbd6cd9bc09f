// The toolkit's set-up and its event loop, which runs until no window of the program is open.
#pragma once

#include <memory>
#include <string_view>

namespace tesavor::platform {

class Application {
 public:
  // The title is what message boxes without a title of their own show.
  explicit Application(std::u16string_view title);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Dispatches events, one handler at a time, until the last window has closed.
  int Run();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tesavor::platform
