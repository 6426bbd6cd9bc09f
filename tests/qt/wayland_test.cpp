// The windows on Qt's Wayland platform (inside a headless Weston): Qt's own title bar there
// always offers maximise, so a window of fixed size draws a title strip of its own instead,
// with minimise and close on the main window and close alone on the About window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "app_driver.h"

namespace tesavor::testing {
namespace {

// The buttons of the window's title strip, by their accessible names; none without a strip.
QStringList TitleButtons(QWidget* window) {
  QStringList names;
  if (QWidget* strip = window ? window->findChild<QWidget*>(QStringLiteral("TitleBar")) : nullptr)
    for (QToolButton* button : strip->findChildren<QToolButton*>()) names << button->accessibleName();
  names.sort();
  return names;
}

TEST(Wayland, FixedSizeWindowsOfferNoMaximise) {
  ASSERT_TRUE(QGuiApplication::platformName().startsWith("wayland")) << "run on Qt's Wayland platform";
  AppDriver app;
  app.Start();
  QWidget* form1 = app.Form1Window();
  ASSERT_NE(form1, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form1));
  EXPECT_TRUE(form1->windowFlags().testFlag(Qt::FramelessWindowHint))
      << "Qt's own title bar, with its maximise button, is drawn";
  EXPECT_EQ(TitleButtons(form1), (QStringList{"Minimalizovat", "Zavřít"}));
  EXPECT_EQ(form1->minimumSize(), form1->maximumSize()) << "the window keeps its size";

  // The controls keep their places below the strip: the entry as in the layout.
  QWidget* entry = app.Entry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->geometry(), QRect(64, 68, 49, 19));

  ASSERT_EQ(app.Click("Image1").toStdString(), "");
  (void)QTest::qWaitFor([&] { return app.Form2Windows().size() == 1; }, kWaitMs);
  ASSERT_EQ(app.Form2Windows().size(), 1);
  QWidget* form2 = app.Form2Windows().front();
  EXPECT_TRUE(form2->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(TitleButtons(form2), QStringList{"Zavřít"});
  // Its close button closes it as the close box does.
  QToolButton* close = form2->findChild<QWidget*>(QStringLiteral("TitleBar"))->findChild<QToolButton*>();
  ASSERT_NE(close, nullptr);
  close->click();
  app.Settle();
  (void)QTest::qWaitFor([&] { return app.Form2Windows().empty(); }, kWaitMs);
  EXPECT_EQ(app.Form2Windows().size(), 0);
}

}  // namespace
}  // namespace tesavor::testing
