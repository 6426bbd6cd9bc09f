// The main window: the capacitor drawing with the code entry on it and the result label; it
// owns the Reading and turns its control events into calls of the decoder and the report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tesavor/core.h"
#include "tesavor/platform/entry.h"
#include "tesavor/platform/label.h"
#include "tesavor/platform/picture.h"
#include "tesavor/platform/window.h"

namespace tesavor {

class Form2;

class Form1 {
 public:
  Form1();
  ~Form1();

  void Show();

 private:
  void Load();
  void Text2_Change(std::u16string_view text);
  std::int16_t Text2_KeyPress(std::int16_t keyCode);
  void Label1_Click();
  void Image1_Click();
  void Form1_CommandKey(platform::CommandKey key);

  platform::Window window_;
  platform::Picture image1_;
  platform::Entry text2_;
  platform::Label label1_;
  Reading reading_;
  std::u16string spoken_;  // what screen readers are told of the current result
  std::unique_ptr<Form2> form2_;  // the About window while it is loaded
};

}  // namespace tesavor
