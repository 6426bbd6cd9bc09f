// The About window: name and version, credits, the maker's link, the donation note and the
// icon that tells about ceramic capacitors.
#pragma once

#include <functional>

#include "tesavor/platform/label.h"
#include "tesavor/platform/line.h"
#include "tesavor/platform/picture.h"
#include "tesavor/platform/window.h"

namespace tesavor {

class Form2 {
 public:
  // unloaded is called once the window has closed; it may destroy this Form2.
  Form2(platform::Window& owner, std::function<void()> unloaded);
  ~Form2();

  void Show();

 private:
  void Load();
  void Image1_Click();
  void Label4_Click();
  void Form2_CommandKey(platform::CommandKey key);

  platform::Window window_;
  platform::Label label1_;
  platform::Label label2_;
  platform::Label label3_;
  platform::Label label4_;
  platform::Picture image1_;  // after the link, the second tab stop
  platform::Label label15_;
  platform::Line line1_;
  platform::Line line2_;
  platform::Label label5_;
};

}  // namespace tesavor
