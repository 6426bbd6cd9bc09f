// What the table of user steps cannot say: the first frame, the windows' sizes, borders and
// owner, the About window's icon and its text on ceramic capacitors, the accessible names and
// the Czech translation of the toolkit's own texts and the entry's menu.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <optional>
#include <ostream>
#include <string>

#include "about_texts.h"
#include "app_driver.h"
#include "fake_opener.h"
#include "form1.h"
#include "heard_events.h"
#include "message_catcher.h"

namespace tesavor::testing {
namespace {

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

QString Text(const QLineEdit* entry) { return entry ? entry->text() : QStringLiteral("<no entry>"); }

// The state of the main window's controls at the moment one of them is first painted.
class FirstPaint : public QObject {
 public:
  struct Seen {
    QString Entry, Caption;
    int Caret = -1;
    bool Selection = true;
  };
  std::optional<Seen> seen;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen && object->isWidgetType()) {
      QWidget* window = static_cast<QWidget*>(object)->window();
      auto* entry = window->findChild<QLineEdit*>("Text2");
      auto* caption = window->findChild<QLabel*>("Label1");
      if (window->objectName() == QLatin1String("Form1") && entry && caption)
        seen = Seen{entry->text(), caption->text(), entry->cursorPosition(), entry->hasSelectedText()};
    }
    return false;
  }
};

TEST(MainWindow, FirstFrameHoldsTheStartTextCaretAndCaption) {
  FirstPaint paint;
  qApp->installEventFilter(&paint);
  {
    Form1 form1;
    form1.Show();
    // Nothing has been dispatched yet: Load has already run.
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("Form1")) window = w;
    ASSERT_NE(window, nullptr);
    auto* entry = window->findChild<QLineEdit*>("Text2");
    auto* caption = window->findChild<QLabel*>("Label1");
    ASSERT_TRUE(entry && caption);
    EXPECT_EQ(entry->text(), "104");
    EXPECT_EQ(entry->cursorPosition(), 3);
    EXPECT_FALSE(entry->hasSelectedText());
    EXPECT_EQ(caption->text(), "100 nF");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return paint.seen.has_value(); }, kWaitMs)) << "the window was never painted";
    EXPECT_EQ(paint.seen->Entry, "104");
    EXPECT_EQ(paint.seen->Caption, "100 nF");
    EXPECT_EQ(paint.seen->Caret, 3);
    EXPECT_FALSE(paint.seen->Selection);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), entry) << "the entry takes the keyboard focus";
  }
  qApp->removeEventFilter(&paint);
}

class Windows : public ::testing::Test {
 protected:
  void SetUp() override { app_.Start(); }
  void TearDown() override { app_.Stop(); }
  AppDriver app_;
};

TEST_F(Windows, MainWindowIsAFixed241PixelSquareWithoutMaximise) {
  QWidget* form1 = app_.Form1Window();
  ASSERT_NE(form1, nullptr);
  EXPECT_EQ(form1->windowTitle(), "Tesavor");
  EXPECT_FALSE(form1->windowIcon().isNull());
  EXPECT_EQ(form1->size(), QSize(241, 241));
  EXPECT_EQ(form1->minimumSize(), QSize(241, 241));
  EXPECT_EQ(form1->maximumSize(), QSize(241, 241));
  EXPECT_FALSE(form1->windowFlags() & Qt::WindowMaximizeButtonHint);
  if (form1->windowFlags() & Qt::CustomizeWindowHint) {
    EXPECT_TRUE(form1->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form1->windowFlags() & Qt::WindowCloseButtonHint);
  }
}

TEST_F(Windows, ControlsLieWhereTheLayoutPutsThem) {
  struct Place {
    const char* Name;
    QRect Pixels;
  };
  // 15 twips to a pixel; the drawing is shown at its own size.
  const Place places[] = {
      {"Image1", {8, 8, 224, 229}},
      {"Text2", {64, 68, 49, 19}},
      {"Label1", {0, 216, 66, 20}},
  };
  for (const Place& place : places) {
    QWidget* control = app_.Control(place.Name);
    ASSERT_NE(control, nullptr) << place.Name;
    EXPECT_EQ(control->geometry(), place.Pixels) << place.Name;
  }
  QLineEdit* entry = app_.Entry();
  EXPECT_EQ(entry->maxLength(), 3);
  EXPECT_TRUE(entry->alignment() & Qt::AlignHCenter);
  // The code looks printed on the olive body: white text on the body's colour.
  const QImage frame = app_.Form1Window()->grab().toImage();
  const QPoint inside = entry->geometry().topLeft() + QPoint(4, entry->height() / 2);
  EXPECT_EQ(QColor(frame.pixel(inside)), QColor(128, 128, 0));
  int white = 0;
  for (int x = entry->x(); x < entry->geometry().right(); ++x)
    for (int y = entry->y(); y < entry->geometry().bottom(); ++y)
      if (QColor(frame.pixel(x, y)).lightness() > 230) ++white;
  EXPECT_GT(white, 20) << "the code is drawn in white";
}

TEST_F(Windows, AboutWindowIsAnOwnedToolWindowThatIsDeletedWhenClosed) {
  MessageCatcher catcher;
  ASSERT_EQ(app_.Click("Image1"), "");
  ASSERT_EQ(app_.Form2Windows().size(), 1);
  QPointer<QWidget> form2 = app_.Form2Windows().first();
  EXPECT_EQ(form2->windowTitle(), "O programu tesavor");
  EXPECT_EQ(form2->windowType(), Qt::Tool);
  EXPECT_EQ(form2->parentWidget(), app_.Form1Window()) << "Form1 owns the About window";
  EXPECT_EQ(form2->size(), QSize(294, 173));
  EXPECT_EQ(form2->minimumSize(), form2->maximumSize());
  EXPECT_FALSE(form2->windowIcon().isNull());

  // The icon in Image1 comes from Load: the window's design gives Image1 no picture.
  auto* icon = form2->findChild<QLabel*>("Image1");
  ASSERT_NE(icon, nullptr);
  const QPixmap picture = icon->pixmap();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(32, 32));
  const QImage image = picture.toImage();
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) == 255) ++opaque;
  EXPECT_GT(opaque, image.width() * image.height() / 4) << "the icon is mostly drawn";
  EXPECT_LT(opaque, image.width() * image.height()) << "the icon's mask leaves its corners clear";

  // A second click brings the same window to the front.
  ASSERT_EQ(app_.Click("Image1"), "");
  ASSERT_EQ(app_.Form2Windows().size(), 1);
  EXPECT_EQ(app_.Form2Windows().first(), form2.data());

  ASSERT_EQ(app_.CloseForm2(), "");
  EXPECT_TRUE(form2.isNull()) << "closing the About window unloads it";
  EXPECT_TRUE(app_.Form2Objects().isEmpty());

  ASSERT_EQ(app_.Click("Image1"), "");
  ASSERT_EQ(app_.Form2Windows().size(), 1) << "the next click loads it again";
  EXPECT_TRUE(catcher.Seen().isEmpty());
}

TEST_F(Windows, CeramicTextIsFourPlainLinesUnderTheApplicationTitle) {
  const QString source = Q(about::kCeramicCapacitors);
  ASSERT_EQ(source.size(), 434);
  ASSERT_EQ(source.count(QLatin1String("\r\n")), 3);

  MessageCatcher catcher;
  ASSERT_EQ(app_.Click("Image1"), "");
  ASSERT_EQ(app_.Click("Form2.Image1"), "");
  ASSERT_EQ(catcher.Seen().size(), 1);
  const SeenMessage& box = catcher.Seen().first();
  EXPECT_EQ(box.Title, "Tesavor");
  EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
  EXPECT_TRUE(box.OkOnly) << box.Buttons.join(u',').toStdString();
  EXPECT_EQ(box.OwnerWindow, "Form2");
  EXPECT_TRUE(box.Modal);
  // Shown as four lines: each CR LF pair is one line break, no stray CR.
  EXPECT_FALSE(box.Text.contains(u'\r'));
  EXPECT_FALSE(Qt::mightBeRichText(box.Text));
  const QStringList lines = box.Text.split(u'\n');
  EXPECT_EQ(lines.size(), 4);
  EXPECT_EQ(lines.join(QLatin1String("\r\n")), source);
  EXPECT_EQ(lines.value(0), "Keramické kondenzátory mají jako dielektrikum keramickou hmotu.");
}

TEST_F(Windows, ControlsCarryCzechAccessibleNames) {
  QStringList names;
  for (const char* name : {"Text2", "Label1", "Image1"}) {
    QWidget* control = app_.Control(name);
    ASSERT_NE(control, nullptr) << name;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr) << name;
    const QString spoken = accessible->text(QAccessible::Name);
    EXPECT_FALSE(spoken.isEmpty()) << name;
    EXPECT_NE(spoken, QLatin1String(name));
    // Czech words with their diacritics, not an English placeholder.
    EXPECT_TRUE(std::any_of(spoken.begin(), spoken.end(), [](QChar c) { return c.unicode() > 0x7F; }))
        << name << ": " << spoken.toStdString();
    names << spoken;
  }
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 3) << "each control has its own name";
}

// The result is heard while the user types: the label's name carries the caption, a
// notification says each new result without taking the focus (the error state with its
// message, since "---" alone says nothing), and the entry carries it as its description. A
// listener on the accessibility bus must hear the notification shown with each result.
TEST_F(Windows, ResultIsNamedAndSaidAtEachChange) {
  HeardEvents bus;
  ASSERT_EQ(bus.Error(), "");
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(app_.Caption());
  QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(app_.Entry());
  ASSERT_NE(label, nullptr);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(label->text(QAccessible::Name), "Hodnota kondenzátoru: 100 nF") << "at start";
  EXPECT_EQ(entry->text(QAccessible::Description), "100 nF") << "at start";
  struct Step {
    const char* Keys;
    const char* Caption;
    bool Error;
  };
  const Step steps[] = {
      {"{Backspace}", "10pF", false}, {"{Backspace}", "---", true},
      {"3", "13pF", false},           {"3", "13nF", false},
  };
  for (const Step& step : steps) {
    const qsizetype mark = bus.Mark();
    ASSERT_EQ(app_.Type(step.Keys), "");
    const QString caption = QString::fromUtf8(step.Caption);
    const QString spoken = step.Error ? caption + ", " + Q(kWrongEntryMessage) : caption;
    ASSERT_EQ(app_.Caption()->text(), caption);
    EXPECT_EQ(label->text(QAccessible::Name), "Hodnota kondenzátoru: " + caption) << step.Keys;
    QStringList notes;
    for (QWidget* child : app_.Form1Window()->findChildren<QWidget*>()) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
      if (accessible && accessible->role() == QAccessible::Notification && child->isVisible())
        notes << accessible->text(QAccessible::Name);
    }
    EXPECT_EQ(notes, QStringList{spoken}) << "after " << step.Keys;
    EXPECT_EQ(entry->text(QAccessible::Description), spoken) << "after " << step.Keys;
    EXPECT_EQ(QApplication::focusWidget(), app_.Entry()) << "the focus stays in the entry";
    QStringList heard;
    EXPECT_TRUE(bus.WaitForNotification(mark, spoken, heard))
        << "after " << step.Keys << " the bus carried:\n" << heard.join(u'\n').toStdString();
  }
}

// A screen reader reads the code run by run of its text attributes: the runs must cover every
// character, or the last one is lost ("10" heard for 104).
TEST_F(Windows, EntryTextIsReadWhole) {
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(app_.Entry())->textInterface();
  ASSERT_NE(text, nullptr);
  for (const char* keys : {"", "{Backspace}", "{Backspace}", "{Backspace}", "4", "7", "3"}) {
    ASSERT_EQ(app_.Type(keys), "");
    const QString code = app_.Entry()->text();
    ASSERT_EQ(text->characterCount(), code.size());
    EXPECT_EQ(text->text(0, text->characterCount()), code);
    EXPECT_EQ(text->cursorPosition(), code.size());
    QString read;
    for (int offset = 0; offset < code.size();) {
      int start = -1, end = -1;
      text->attributes(offset, &start, &end);
      ASSERT_LE(start, offset) << code.toStdString();
      ASSERT_GT(end, offset) << "the run at " << offset << " of " << code.toStdString();
      read += text->text(offset, end);
      offset = end;
    }
    EXPECT_EQ(read, code);
  }
}

// The About window works from the keyboard alone: F1 opens it as a dialog with the focus on
// the link, Tab moves between the link and the icon (a button), Enter and space click each
// once a press (a held key's repeats do not), and after the ceramic text's box the focus is
// back, so Esc closes it.
TEST_F(Windows, AboutWindowIsADialogWorkedByTheKeyboard) {
  MessageCatcher catcher;
  ASSERT_EQ(app_.Type("{F1}"), "");
  ASSERT_EQ(app_.Form2Windows().size(), 1);
  QPointer<QWidget> form2 = app_.Form2Windows().first();
  // The X server activates the new window in its own time, later on a busy machine.
  ASSERT_TRUE(AppDriver::WaitUntilActive(form2, 10000));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form2)->role(), QAccessible::Dialog);
  QWidget* icon = app_.Control("Form2.Image1");
  QWidget* link = app_.Control("Form2.Label4");
  ASSERT_TRUE(icon && link);
  QAccessibleInterface* iconAccessible = QAccessible::queryAccessibleInterface(icon);
  QAccessibleInterface* linkAccessible = QAccessible::queryAccessibleInterface(link);
  EXPECT_EQ(iconAccessible->role(), QAccessible::Button);
  EXPECT_TRUE(iconAccessible->state().focusable);
  EXPECT_EQ(linkAccessible->role(), QAccessible::Link);
  EXPECT_TRUE(linkAccessible->state().focusable);
  EXPECT_EQ(linkAccessible->text(QAccessible::Name),
            "Webová stránka výrobce: " + Q(about::kMakerSiteUrl));
  EXPECT_EQ(QApplication::focusWidget(), link) << "the focus starts on the first tab stop";
  const QImage focusedLink = link->grab().toImage();

  const QList<QStringList> before = Opener().Calls();
  ASSERT_EQ(app_.Type("{Enter}"), "");
  EXPECT_EQ(Opener().WaitForCalls(before.size() + 1).size(), before.size() + 1) << "Enter";
  ASSERT_EQ(app_.Type("{Space}"), "");
  EXPECT_EQ(Opener().WaitForCalls(before.size() + 2).size(), before.size() + 2) << "space";
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(link, &repeat);
  }
  app_.Settle();
  QTest::qWait(300);  // the opener is a process: give a wrong call the time to show
  EXPECT_EQ(Opener().Calls().size(), before.size() + 2) << "held keys click once";
  for (qsizetype i = before.size(); i < Opener().Calls().size(); ++i)
    EXPECT_EQ(Opener().Calls()[i], QStringList{Q(about::kMakerSiteUrl)});
  EXPECT_TRUE(catcher.Seen().isEmpty());

  ASSERT_EQ(app_.Type("{Tab}"), "");
  ASSERT_EQ(QApplication::focusWidget(), icon);
  EXPECT_NE(link->grab().toImage(), focusedLink) << "the link shows when it has the focus";
  for (const char* keys : {"{Enter}", "{Space}"}) {
    const qsizetype seen = catcher.Seen().size();
    ASSERT_EQ(app_.Type(keys), "");
    ASSERT_EQ(catcher.Seen().size(), seen + 1) << keys;
    EXPECT_EQ(catcher.Seen().last().Text.split(u'\n').join("\r\n"), Q(about::kCeramicCapacitors));
    EXPECT_EQ(QApplication::focusWidget(), icon) << "the focus is back after " << keys;
  }
  ASSERT_EQ(app_.Type("{Tab}"), "");
  EXPECT_EQ(QApplication::focusWidget(), link) << "Tab goes round the two tab stops";
  ASSERT_EQ(app_.Type("{Shift+Tab}"), "");
  EXPECT_EQ(QApplication::focusWidget(), icon) << "and Shift+Tab back";
  ASSERT_EQ(app_.Type("{Escape}"), "");
  EXPECT_TRUE(form2.isNull()) << "Esc still closes the About window";
}

// The message boxes' icons are named as the system names them.
// A key's release may never reach the window (Qt drops one that comes while a box is modal,
// and so does the accessibility bridge's copy of it), and the next key may be made in the
// memory the pressed key had: that key is a new one, and F1 still opens the About window.
struct KeyInFreedMemoryCase {
  const char* Name;
  bool ThroughWindow;  // handed to the window, as keys from the keyboard come; else to the entry
};

class KeyInFreedMemory : public ::testing::TestWithParam<KeyInFreedMemoryCase> {
 protected:
  void SetUp() override { app_.Start(); }
  void TearDown() override { app_.Stop(); }
  AppDriver app_;
};

TEST_P(KeyInFreedMemory, IsANewKey) {
  const KeyInFreedMemoryCase& c = GetParam();
  QWidget* form1 = app_.Form1Window();
  QLineEdit* entry = app_.Entry();
  ASSERT_TRUE(form1 && entry && form1->windowHandle());
  MessageCatcher catcher;
  std::optional<QKeyEvent> key;
  key.emplace(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(entry, &*key);  // the value's box, and no release
  app_.Settle();
  ASSERT_EQ(catcher.Seen().size(), 1) << "Enter shows the value";
  key.reset();
  key.emplace(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  if (c.ThroughWindow) {
    // With no widget focused the window itself is the first to get the key.
    entry->clearFocus();
    ASSERT_EQ(form1->focusWidget(), nullptr);
    QCoreApplication::sendEvent(form1->windowHandle(), &*key);
  } else {
    QApplication::sendEvent(entry, &*key);
  }
  app_.Settle();
  EXPECT_EQ(app_.Form2Windows().size(), 1) << "F1 opens the About window";
  EXPECT_EQ(catcher.Seen().size(), 1) << "no second box";
}

void PrintTo(const KeyInFreedMemoryCase& c, std::ostream* out) { *out << c.Name; }

INSTANTIATE_TEST_SUITE_P(
    Windows, KeyInFreedMemory,
    ::testing::Values(KeyInFreedMemoryCase{"sent to the entry", false},
                      KeyInFreedMemoryCase{"through the window, nothing focused", true}),
    [](const ::testing::TestParamInfo<KeyInFreedMemoryCase>& info) {
      return info.param.ThroughWindow ? std::string("ThroughWindow") : std::string("ToEntry");
    });

TEST_F(Windows, MessageBoxIconsAreNamed) {
  MessageCatcher catcher;
  ASSERT_EQ(app_.Click("Label1"), "");
  ASSERT_EQ(app_.Type("{Backspace}{Backspace}{Enter}"), "");
  ASSERT_EQ(catcher.Seen().size(), 2);
  EXPECT_EQ(catcher.Seen()[0].IconSpokenName, "Informace");
  EXPECT_EQ(catcher.Seen()[1].IconSpokenName, "Upozornění");
}

// Under a Czech locale the toolkit's own texts come from its Czech translation: the entry's
// context menu, and the message box button (the translation keeps "OK" as it is).
TEST_F(Windows, ToolkitTextsFollowTheLocale) {
  const bool czech = QLocale().language() == QLocale::Czech;
  std::unique_ptr<QMenu> menu(app_.Entry()->createStandardContextMenu());
  QStringList items;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) items << action->text().section(u'\t', 0, 0);
  if (czech) {
    EXPECT_TRUE(items.contains("&Vložit")) << items.join(u',').toStdString();
    EXPECT_TRUE(items.contains("Vybrat vše")) << items.join(u',').toStdString();
  } else {
    EXPECT_TRUE(items.contains("&Paste")) << items.join(u',').toStdString();
  }
  MessageCatcher catcher;
  ASSERT_EQ(app_.Click("Label1"), "");
  ASSERT_EQ(catcher.Seen().size(), 1);
  EXPECT_EQ(catcher.Seen().first().Buttons, QStringList{"OK"});
  if (czech) EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Zrušit");
}

// The entry's menu names no shortcuts: the entry refuses Ctrl+V, Ctrl+C, Ctrl+X, Ctrl+A and
// Ctrl+Z, so a hint at them would promise what the keys do not do.
TEST_F(Windows, EntryMenuOffersItsItemsWithoutShortcutHints) {
  QLineEdit* entry = app_.Entry();
  ASSERT_NE(entry, nullptr);
  QContextMenuEvent event(QContextMenuEvent::Keyboard, entry->rect().center(),
                          entry->mapToGlobal(entry->rect().center()));
  QCoreApplication::sendEvent(entry, &event);
  QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "no menu opened";
  QStringList items;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) items << action->text();
  menu->close();
  app_.Settle();
  EXPECT_TRUE(menu.isNull()) << "the closed menu is deleted";
  EXPECT_GE(items.size(), 6) << items.join(u',').toStdString();
  EXPECT_TRUE(items.contains("&Paste") || items.contains("&Vložit")) << items.join(u',').toStdString();
  for (const QString& item : items) EXPECT_FALSE(item.contains(u'\t')) << item.toStdString();
}

}  // namespace
}  // namespace tesavor::testing
