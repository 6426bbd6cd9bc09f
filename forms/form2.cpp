// The About window's layout and its event handlers.
#include "form2.h"

#include "about_texts.h"
#include "tesavor/platform/message_box.h"
#include "tesavor/platform/open_document.h"
#include "tesavor/report.h"

namespace tesavor {
namespace {

constexpr platform::Rgb kBrown{128, 64, 0};
constexpr platform::Rgb kDarkRed{192, 0, 0};
constexpr platform::Rgb kLineColor{0, 0, 0};
// Used by the name and version lines. Labels 2, 3 and 15 name no font, so they take the window's
// default, 8 points and not bold.
constexpr platform::FontSettings kHeadingFont{u"MS Sans Serif", 9.75, true, 238};
constexpr platform::FontSettings kLinkFont{u"MS Sans Serif", 8.25, true, 238};

}  // namespace

// The link comes before the icon: it is the first tab stop, where the focus starts, so that the
// address is read out with the window's texts when it opens.
Form2::Form2(platform::Window& owner, std::function<void()> unloaded)
    : window_({.Name = "Form2",
               .Title = about::kTitle,
               .ClientSize = {4410, 2595},
               .Border = platform::WindowBorder::ToolWindow,
               .Placement = platform::WindowPlacement::CenterOwner,
               .InTaskbar = false,
               .Owner = &owner,
               .Dialog = true}),
      label1_(window_, {.Name = "Label1",
                        .Bounds = {120, 120, 1845, 240},
                        .Caption = about::kName,
                        .Color = kBrown,
                        .Font = kHeadingFont,
                        .Sizing = platform::LabelSizing::FitText,
                        .AccessibleName = u"Název a verze programu"}),
      label2_(window_, {.Name = "Label2",
                        .Bounds = {960, 480, 2340, 195},
                        .Caption = about::kCopyright,
                        .Color = kBrown,
                        .Sizing = platform::LabelSizing::FitText}),
      label3_(window_, {.Name = "Label3",
                        .Bounds = {960, 840, 3300, 195},
                        .Caption = about::kAuthor,
                        .Color = kBrown,
                        .Sizing = platform::LabelSizing::FitText}),
      label4_(window_, {.Name = "Label4",
                        .Bounds = {960, 1200, 1755, 195},
                        .Caption = about::kMakerSiteUrl,
                        .Color = kBrown,
                        .Font = kLinkFont,
                        .Sizing = platform::LabelSizing::FitText,
                        .Pointer = platform::PointerShape::UpArrow,
                        .Role = platform::LabelRole::Link,
                        .AccessibleName = u"Webová stránka výrobce"}),
      image1_(window_, {.Name = "Image1",
                        .Bounds = {240, 720, 495, 495},
                        .Role = platform::PictureRole::Button,
                        .AccessibleName = u"Ikona, klepnutím zobrazíte text o keramických "
                                          u"kondenzátorech"}),
      label15_(window_, {.Name = "Label15",
                         .Bounds = {240, 1560, 3885, 615},
                         .Caption = about::kDonation,
                         .Color = kDarkRed,
                         .Sizing = platform::LabelSizing::Wrap}),
      line1_(window_, {120, 2040}, {120, 1680}, kLineColor),
      line2_(window_, {4200, 2040}, {4200, 1680}, kLineColor),
      label5_(window_, {.Name = "Label5",
                        .Bounds = {120, 2280, 4170, 240},
                        .Caption = about::kVersionLine,
                        .Color = kBrown,
                        .Font = kHeadingFont,
                        .Sizing = platform::LabelSizing::FitText,
                        .AccessibleName = u"Verze a sestavení"}) {
  // The handlers hold a bare this. That stays valid because the window and controls are members,
  // and since those cannot be copied, a Form2 is neither copied nor moved. The icon's button role
  // and the link's role also turn Enter and space into these clicks.
  image1_.OnClick([this] { Image1_Click(); });
  label4_.OnClick([this] { Label4_Click(); });
  window_.OnCommandKey([this](platform::CommandKey key) { Form2_CommandKey(key); });
  // Form1 passes a handler that resets its form2_, which destroys this object and the window
  // reporting the close. It runs from the event loop after closing, so the next click on the
  // drawing builds a fresh Form2.
  window_.OnClosed(std::move(unloaded));
  Load();
}

// Members go in reverse order of declaration, so every control is destroyed before window_, which
// it was built on.
Form2::~Form2() = default;

// Form1 calls this on each click, so a window already open comes to the front instead of a second
// one being made.
void Form2::Show() { window_.Show(); }

// The constructor's settings leave the icon's image out; it is filled in here, before the first
// Show().
void Form2::Load() { image1_.SetImage(platform::ImageId::AppIcon); }

void Form2::Image1_Click() {
  // The empty title makes the box show the application's title, and the style carries no icon
  // flag. The call returns only once the user has closed the box.
  platform::ShowMessage(window_,
                        ReportMessage{std::u16string(about::kCeramicCapacitors), kStyleOk, {}});
}

// The address opened is the same constant as the label's caption, so the two cannot drift apart.
void Form2::Label4_Click() { platform::OpenDocument(about::kMakerSiteUrl); }

void Form2::Form2_CommandKey(platform::CommandKey key) {
  // Enter is left alone because the focused link or icon still receives it and clicks itself. The
  // closed handler comes later from the event loop, so this object still exists when Close()
  // returns.
  if (key == platform::CommandKey::Escape) window_.Close();
}

}  // namespace tesavor
