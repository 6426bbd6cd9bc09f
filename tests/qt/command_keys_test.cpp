// Enter, keypad Enter, F1 and Esc pressed on the X server's keyboard (XTest), the road a user's
// keys take, in both windows: each acts once, in whatever accessibility state the run is in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "x_keyboard.h"
// X11's names of its event types stand in the way of Qt's.
#undef KeyPress
#undef KeyRelease

#include <cctype>
#include <ostream>
#include <string>

#include "app_driver.h"
#include "message_catcher.h"

namespace tesavor::testing {
namespace {

constexpr int kPatienceMs = 30000;

// Counts the releases of the marker key that reach the program's windows, after Qt's
// accessibility bridge has had them: the marker that has come says that the keys pressed
// before it have been handled.
class MarkerWatch final : public QObject {
 public:
  int Seen = 0;

  void WatchWindows() {
    for (QWindow* window : QGuiApplication::allWindows()) window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12)
      ++Seen;
    return false;
  }
};

class Keyboard final : public XKeyboard {
 public:
  void Tap(KeySym sym) { TapCode(XKeysymToKeycode(display_, sym)); }

  // Taps the marker (F12, which nothing acts on) and waits for it.
  bool Mark(MarkerWatch& watch) {
    watch.WatchWindows();
    const int before = watch.Seen;
    Tap(XK_F12);
    return QTest::qWaitFor(
        [&] {
          watch.WatchWindows();
          return watch.Seen > before;
        },
        kPatienceMs);
  }
};

enum class Focus { Entry, AboutIcon };

struct KeyCase {
  const char* Name;
  Focus Where;      // in the main window's entry, or on the About window's icon
  KeySym Key;
  int Boxes;        // message boxes opened by the key
  const char* Box;  // the first box's title
  int AboutAfter;   // About windows open afterwards
};

const KeyCase kCases[] = {
    {"Enter in the main window reports the value", Focus::Entry, XK_Return, 1, "Hodnota kondenzátoru je :", 0},
    {"keypad Enter in the main window reports the value", Focus::Entry, XK_KP_Enter, 1, "Hodnota kondenzátoru je :", 0},
    {"F1 in the main window opens the About window", Focus::Entry, XK_F1, 0, "", 1},
    {"Esc in the main window does nothing", Focus::Entry, XK_Escape, 0, "", 0},
    {"Enter on the About window's icon shows its text", Focus::AboutIcon, XK_Return, 1, "Tesavor", 1},
    {"keypad Enter on the About window's icon shows its text", Focus::AboutIcon, XK_KP_Enter, 1, "Tesavor", 1},
    {"Esc in the About window closes it", Focus::AboutIcon, XK_Escape, 0, "", 0},
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.Name; }

class CommandKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CommandKeys, ActOnce) {
  const KeyCase& c = GetParam();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "the test plays X11 key events";
  Keyboard keyboard;
  ASSERT_TRUE(keyboard.Open());
  AppDriver app;
  app.Start();
  QWidget* focus = app.Entry();
  if (c.Where == Focus::AboutIcon) {
    ASSERT_EQ(app.Click("Image1"), "");
    ASSERT_EQ(app.Form2Windows().size(), 1);
    focus = app.Control("Form2.Image1");
    ASSERT_NE(focus, nullptr);
    focus->setFocus(Qt::TabFocusReason);
  }
  ASSERT_NE(focus, nullptr);
  ASSERT_TRUE(AppDriver::WaitUntilActive(focus->window(), kPatienceMs));
  (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == focus; }, kPatienceMs);
  ASSERT_EQ(QApplication::focusWidget(), focus);

  MarkerWatch watch;
  QList<SeenMessage> seen;
  {
    MessageCatcher catcher;
    keyboard.Tap(c.Key);
    // What the key does, and then the marker, pressed where the focus is then: once the marker
    // has come, a second doing of the key would have come too.
    (void)QTest::qWaitFor(
        [&] { return catcher.Seen().size() >= c.Boxes && app.Form2Windows().size() == c.AboutAfter; },
        kPatienceMs);
    app.Settle();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, kPatienceMs));
    ASSERT_TRUE(keyboard.Mark(watch)) << "the marker after the key never came";
    app.Settle();
    seen = catcher.Seen();
  }
  EXPECT_EQ(seen.size(), c.Boxes) << "message boxes";
  if (c.Boxes > 0 && !seen.isEmpty()) EXPECT_EQ(seen.first().Title, QString::fromUtf8(c.Box));
  EXPECT_EQ(app.Form2Windows().size(), c.AboutAfter) << "About windows";
  EXPECT_EQ(app.Entry()->text(), "104") << "the entry is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Keys, CommandKeys, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                           std::string name;
                           for (const char* p = info.param.Name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
}  // namespace tesavor::testing
