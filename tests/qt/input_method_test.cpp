// Compose and dead-key sequences played as real X11 key events (XTest) through Qt's compose
// input method: what they commit reaches the entry only as far as its KeyPress lets it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <vector>

#include "app_driver.h"
#include "x_keyboard.h"

namespace tesavor::testing {
namespace {

// The X server the app is on, with keys for the keysyms the cases use.
class Keyboard final : public XKeyboard {
 public:
  // The keycode that gives the keysym without modifiers; a spare keycode is bound to it if
  // the keymap has none, as a user's keyboard layout would bind a compose or dead key.
  KeyCode CodeFor(KeySym sym) {
    KeyCode code = XKeysymToKeycode(display_, sym);
    if (code != 0 && XkbKeycodeToKeysym(display_, code, 0, 0) == sym) return code;
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(display_, &low, &high);
    KeySym* map = XGetKeyboardMapping(display_, low, high - low + 1, &perCode);
    for (int c = high; c >= low && code == 0; --c) {
      bool spare = true;
      for (int i = 0; i < perCode; ++i) spare = spare && map[(c - low) * perCode + i] == NoSymbol;
      if (spare) code = static_cast<KeyCode>(c);
    }
    XFree(map);
    if (code != 0) {
      XChangeKeyboardMapping(display_, code, 1, &sym, 1);
      XSync(display_, False);
    }
    return code;
  }

  void Tap(KeySym sym) { TapCode(CodeFor(sym)); }
};

struct ComposeCase {
  const char* Name;
  std::vector<KeySym> Keys;  // played after the entry has been emptied and 4 typed
  const char* Entry;         // once the closing 7 has arrived
};

// Each case ends on a plain 7: when it is in the entry, every key before it has been handled.
const ComposeCase kCases[] = {
    {"plain digits pass", {XK_2}, "427"},
    {"Multi_key 1 2 makes one half, refused", {XK_Multi_key, XK_1, XK_2}, "47"},
    {"dead circumflex 1 makes superscript one, refused", {XK_dead_circumflex, XK_1}, "47"},
    {"dead acute e makes e acute, refused", {XK_dead_acute, XK_e}, "47"},
    {"Multi_key o c makes the copyright sign, refused", {XK_Multi_key, XK_o, XK_c}, "47"},
};

TEST(InputMethod, ComposedCharactersGoThroughTheKeyFilter) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "the test plays X11 key events";
  Keyboard keyboard;
  ASSERT_TRUE(keyboard.Open());
  // Bind every keysym first, so that no keymap change falls between the keys of a case.
  for (KeySym sym : {XK_Multi_key, XK_dead_circumflex, XK_dead_acute, XK_BackSpace, XK_1, XK_2,
                     XK_4, XK_7, XK_c, XK_e, XK_o})
    ASSERT_NE(keyboard.CodeFor(sym), 0) << XKeysymToString(sym);

  AppDriver app;
  app.Start();
  QLineEdit* entry = app.Entry();
  ASSERT_NE(entry, nullptr);
  (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == entry; }, kWaitMs);
  ASSERT_EQ(QApplication::focusWidget(), entry);
  for (const ComposeCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    for (int i = 0; i < 3; ++i) keyboard.Tap(XK_BackSpace);
    keyboard.Tap(XK_4);
    (void)QTest::qWaitFor([&] { return entry->text() == QStringLiteral("4"); }, kWaitMs);
    ASSERT_EQ(entry->text().toStdString(), "4");
    for (KeySym sym : c.Keys) keyboard.Tap(sym);
    keyboard.Tap(XK_7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry->text().endsWith(u'7') || entry->text().size() == 3; }, kWaitMs))
        << "the 7 typed after the keys never reached the entry, which holds " << entry->text().toStdString();
    QTest::qWait(20);  // anything still on its way lands before the check
    EXPECT_EQ(entry->text().toStdString(), c.Entry);
  }
}

}  // namespace
}  // namespace tesavor::testing
