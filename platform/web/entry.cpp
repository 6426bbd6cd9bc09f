// The code entry as an <input>: its look, the KeyPress report before each typed character
// and the Change report after each change of its text (dom/entry.js does the watching).
#include "tesavor/platform/entry.h"

#include "dom.h"
#include "events.h"
#include "units.h"

namespace tesavor::platform {

// Ties a text input element in the page to the handlers of an Entry. The constructor creates the
// element and keeps its id, which the later calls pass to name it. Events come back through the
// Impl: a key code goes to the handler and its answer returns to the page, while a changed text is
// only reported.
struct Entry::Impl final : web::EntryTarget {
  int Id = 0;
  std::function<void(std::u16string_view)> ChangeHandler;
  std::function<std::int16_t(std::int16_t)> KeyPressHandler;

  std::int16_t KeyPress(std::int16_t code) override {
    // Without a handler the code goes back unchanged.
    return KeyPressHandler ? KeyPressHandler(code) : code;
  }
  void Change(std::u16string_view text) override {
    // The text views the buffer shared by all entries, which the next change overwrites, so a
    // handler must copy what it keeps.
    if (ChangeHandler) ChangeHandler(text);
  }
};

Entry::Entry(Window& parent, const EntrySettings& settings) : impl_(std::make_unique<Impl>()) {
  const TwipRect& b = settings.Bounds;
  // The Impl's address is the cookie each event brings back, so it must stay valid while the
  // element can report.
  impl_->Id = tw_entry_create(
      impl_.get(), web::WindowId(parent), settings.Name.data(), web::Length(settings.Name),
      web::ToCssPixels(b.Left), web::ToCssPixels(b.Top), web::ToCssPixels(b.Width),
      web::ToCssPixels(b.Height), settings.Text.data(), web::Length(settings.Text),
      settings.MaxLength, settings.Align == TextAlign::Center, web::ToColor(settings.Background),
      web::ToColor(settings.Foreground), web::FontPixels(settings.Font), settings.Font.Bold,
      settings.AccessibleName.data(), web::Length(settings.AccessibleName));
}

// The element goes first; the Impl it points to is freed only after this body.
Entry::~Entry() { tw_node_remove(impl_->Id); }

void Entry::SetCaret(int position) { tw_entry_set_caret(impl_->Id, position); }

void Entry::Focus() { tw_entry_focus(impl_->Id); }

void Entry::SetDescription(std::u16string_view description) {
  tw_entry_set_description(impl_->Id, description.data(), web::Length(description));
}

void Entry::OnChange(std::function<void(std::u16string_view)> handler) {
  impl_->ChangeHandler = std::move(handler);
}

void Entry::OnKeyPress(std::function<std::int16_t(std::int16_t)> handler) {
  impl_->KeyPressHandler = std::move(handler);
}

}  // namespace tesavor::platform
