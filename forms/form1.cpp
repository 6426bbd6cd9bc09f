// The main window's layout and its event handlers.
#include "form1.h"

#include "form2.h"
#include "tesavor/platform/message_box.h"

namespace tesavor {
namespace {

constexpr platform::Rgb kOlive{128, 128, 0};
constexpr platform::Rgb kWhite{255, 255, 255};
constexpr platform::Rgb kBlack{0, 0, 0};
constexpr platform::FontSettings kCodeFont{u"MS Sans Serif", 12, true, 238};
constexpr std::u16string_view kStartCaption = u"100 nF";

// What a listener hears for a caption, written into spoken: the caption itself, and in the
// error state "---" followed by the error message, since "---" alone says nothing. The text
// keeps its storage from one keystroke to the next.
void WriteSpoken(std::u16string& spoken, const Reading& reading, std::u16string_view caption) {
  spoken.assign(caption);
  if (reading.Value < 0) spoken.append(u", ").append(reading.Unit);
}

}  // namespace

Form1::Form1()
    : window_({.Name = "Form1",
               .Title = u"Tesavor",
               .ClientSize = {3615, 3615},
               .Border = platform::WindowBorder::FixedSingle,
               .Placement = platform::WindowPlacement::CenterScreen}),
      image1_(window_, {.Name = "Image1",
                        .Bounds = {120, 120, 3360, 3435},
                        .Image = platform::ImageId::CapacitorDrawing,
                        .AccessibleName = u"Výkres kondenzátoru, klepnutím otevřete O programu"}),
      text2_(window_, {.Name = "Text2",
                       .Bounds = {960, 1020, 735, 285},
                       .Text = u"104",
                       .MaxLength = 3,
                       .Align = platform::TextAlign::Center,
                       .Background = kOlive,
                       .Foreground = kWhite,
                       .Font = kCodeFont,
                       .AccessibleName = u"Kód kondenzátoru"}),
      label1_(window_, {.Name = "Label1",
                        .Bounds = {0, 3240, 990, 300},
                        .Caption = kStartCaption,
                        .Color = kBlack,
                        .Font = kCodeFont,
                        .Align = platform::TextAlign::Center,
                        .AccessibleName = u"Hodnota kondenzátoru"}) {
  text2_.OnChange([this](std::u16string_view text) { Text2_Change(text); });
  text2_.OnKeyPress([this](std::int16_t code) { return Text2_KeyPress(code); });
  label1_.OnClick([this] { Label1_Click(); });
  image1_.OnClick([this] { Image1_Click(); });
  window_.OnCommandKey([this](platform::CommandKey key) { Form1_CommandKey(key); });
  Load();
}

Form1::~Form1() = default;

void Form1::Show() { window_.Show(); }

void Form1::Load() {
  reading_ = InitialReading();
  text2_.SetDescription(kStartCaption);
  text2_.SetCaret(3);
  text2_.Focus();
}

void Form1::Text2_Change(std::u16string_view text) {
  if (auto caption = DecodeEntry(reading_, text)) {
    label1_.SetCaption(*caption);
    // The result is said at once while the user types, and the entry carries it too, so that
    // it is read with the code whenever the focus comes back to the entry.
    WriteSpoken(spoken_, reading_, *caption);
    label1_.Announce(spoken_);
    text2_.SetDescription(spoken_);
  }
}

std::int16_t Form1::Text2_KeyPress(std::int16_t keyCode) { return AcceptKey(keyCode); }

void Form1::Label1_Click() { platform::ShowMessage(window_, ValueReport(reading_)); }

void Form1::Image1_Click() {
  if (!form2_) form2_ = std::make_unique<Form2>(window_, [this] { form2_.reset(); });
  form2_->Show();
}

// Enter reports the value as a click on the result does; F1 opens the About window.
void Form1::Form1_CommandKey(platform::CommandKey key) {
  switch (key) {
    case platform::CommandKey::Enter:
      Label1_Click();
      break;
    case platform::CommandKey::F1:
      Image1_Click();
      break;
    case platform::CommandKey::Escape:
      break;
  }
}

}  // namespace tesavor
