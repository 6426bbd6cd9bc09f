// Keeps the application's title for the message boxes of every backend.
#include "application_title.h"

#include <string>

namespace tesavor::platform {
namespace {

std::u16string& Title() {
  static std::u16string title;
  return title;
}

}  // namespace

std::u16string_view ApplicationTitle() { return Title(); }
void SetApplicationTitle(std::u16string_view title) { Title().assign(title); }

}  // namespace tesavor::platform
