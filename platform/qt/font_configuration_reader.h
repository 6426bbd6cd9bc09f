// Reads the system's font configuration on a second thread while Qt connects to the display.
#pragma once

#include <thread>

namespace tesavor::platform::qt {

// The first frame draws text, and the first text Qt draws makes it read the font
// configuration (some milliseconds of XML and cache files). This reads it ahead until Wait();
// Qt then finds it ready. Without a thread to spare, Qt reads it itself later.
class FontConfigurationReader {
 public:
  FontConfigurationReader();
  ~FontConfigurationReader() { Wait(); }
  FontConfigurationReader(const FontConfigurationReader&) = delete;
  FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

  void Wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace tesavor::platform::qt
