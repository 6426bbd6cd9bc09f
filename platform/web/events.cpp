// The entry points the DOM library calls when an element's event reaches the C++ side: each
// gets the cookie its object gave when the element was made.
#include <emscripten/emscripten.h>

#include "events.h"

#include "dom.h"

namespace {

char16_t textBuffer[tesavor::platform::web::kTextBufferLength];  // the text on its way to Change

}  // namespace

namespace tesavor::platform::web {

void ShareTextBuffer() { tw_text_buffer_init(textBuffer, kTextBufferLength); }

}  // namespace tesavor::platform::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void tw_click(void* cookie) {
  static_cast<tesavor::platform::web::ClickTarget*>(cookie)->Click();
}

EMSCRIPTEN_KEEPALIVE int tw_key_press(void* cookie, int code) {
  return static_cast<tesavor::platform::web::EntryTarget*>(cookie)->KeyPress(
      static_cast<std::int16_t>(code));
}

EMSCRIPTEN_KEEPALIVE void tw_change(void* cookie, int length) {
  static_cast<tesavor::platform::web::EntryTarget*>(cookie)->Change(
      std::u16string_view(textBuffer, static_cast<std::size_t>(length)));
}

EMSCRIPTEN_KEEPALIVE void tw_command_key(void* cookie, int key) {
  static_cast<tesavor::platform::web::WindowTarget*>(cookie)->CommandKey(
      static_cast<tesavor::platform::CommandKey>(key));
}

EMSCRIPTEN_KEEPALIVE void tw_closed(void* cookie) {
  static_cast<tesavor::platform::web::WindowTarget*>(cookie)->Closed();
}

}  // extern "C"
