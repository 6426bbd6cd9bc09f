// A seeded monkey: thousands of random keys, pastes of odd Unicode texts, deletions, clicks and
// window closings on the real windows. After each action the entry holds at most three UTF-16
// units, a key the entry refuses has left its text as it was, the label shows the caption the
// monkey works out on its own, in whole numbers, for the entry's text, a value report says the
// same, and at most one About window exists. The seed is fixed unless TESAVOR_MONKEY_SEED or
// --seed=N gives another; it is printed, so that a failure can be played again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "app_driver.h"
#include "key_script.h"
#include "message_catcher.h"
#include "test_options.h"

namespace tesavor::testing {
namespace {

constexpr std::uint64_t kDefaultSeed = 20260611;

std::uint64_t Seed() {
  if (Options().Seed) return *Options().Seed;
  if (const char* seed = std::getenv("TESAVOR_MONKEY_SEED"); seed != nullptr && *seed != '\0')
    return std::strtoull(seed, nullptr, 10);
  return kDefaultSeed;
}

// What the windows must show for the entry's text.
struct Expected {
  QString Caption;
  QString ReportText;
  QString ReportTitle;
};

const QString kValueTitle = QStringLiteral("Hodnota kondenzátoru je :");

// Hundredths of a unit as the shortest exact decimal: 470, 4,7, 0,47.
QString Decimal(long hundredths, QChar separator) {
  QString text = QString::number(hundredths / 100);
  const long cents = hundredths % 100;
  if (cents != 0) {
    text += separator;
    text += QChar(static_cast<char16_t>(u'0' + cents / 10));
    if (cents % 10 != 0) text += QChar(static_cast<char16_t>(u'0' + cents % 10));
  }
  return text;
}

// Worked out from the code's meaning, not with the program's decoder: two digits are plain
// picofarads; three are two significant digits times 10^power pF, the digits 8 and 9 standing
// for 10^-2 and 10^-1, written in nF from 10^2 pF and in µF from 10^5 pF up; anything else is
// the error state.
Expected ExpectedFor(const QString& text, QChar separator) {
  bool digits = text.size() == 2 || text.size() == 3;
  for (const QChar c : text) digits = digits && c >= u'0' && c <= u'9';
  if (!digits)
    return {QStringLiteral("---"), QStringLiteral("Zadána chybná, nebo žádná hodnota"),
            QStringLiteral("Chyba")};
  const long significant = 10 * (text[0].unicode() - u'0') + (text[1].unicode() - u'0');
  if (text.size() == 2) {
    const QString value = Decimal(100 * significant, separator) + QStringLiteral("pF");
    return {value, value + QStringLiteral("  (pikoFahradů)"), kValueTitle};
  }
  const int digit = text[2].unicode() - u'0';
  const int power = digit <= 7 ? digit : digit - 10;
  const int unitPower = power >= 5 ? 6 : power >= 2 ? 3 : 0;
  long hundredths = significant;
  for (int i = 0; i < power - unitPower + 2; ++i) hundredths *= 10;  // 0 to 3 times
  static const struct {
    const char16_t* Unit;
    const char16_t* Name;
  } kUnits[] = {{u"pF", u"  (pikoFahradů)"}, {u"nF", u"  (nanoFahradů)"}, {u"µF", u"  (mikroFahradů)"}};
  const auto& unit = kUnits[unitPower / 3];
  const QString value = Decimal(hundredths, separator) + QString::fromUtf16(unit.Unit);
  return {value, value + QString::fromUtf16(unit.Name), kValueTitle};
}

// Until the entry first changes, the window shows its start caption over the start value.
const Expected kStart{QStringLiteral("100 nF"), QStringLiteral("100nF  (nanoFahradů)"), kValueTitle};

// One action taken, and whether it was a key the entry refuses.
struct Action {
  QString Done;
  bool Refused = false;
};

class Monkey {
 public:
  explicit Monkey(std::uint64_t seed) : random_(seed) {}

  Action Act(AppDriver& app) {
    const int roll = Pick(0, 999);
    if (roll < 8) return {Click(app, "Label1")};  // a message box: the slow action, kept rare
    if (roll < 30) return {Click(app, "Image1")};
    if (roll < 40) return {Key(app, "{F1}"), true};
    if (roll < 55) return {Key(app, "{Escape}"), true};
    if (roll < 65) {
      if (app.Form2Windows().isEmpty()) return {Key(app, "{Enter}"), true};
      app.CloseForm2();
      return {QStringLiteral("close Form2")};
    }
    if (roll < 70) return {Key(app, "{Enter}"), true};
    if (roll < 160) {
      const QString text = RandomText();
      const bool over = Pick(0, 3) != 0;
      over ? app.PasteOver(text) : app.PasteAtCaret(text);
      return {QStringLiteral("paste%1 %2").arg(over ? QString() : QStringLiteral(" at caret"), Shown(text))};
    }
    // Editing keys: the control codes and the space are refused; the others edit or move.
    static const struct {
      const char* Keys;
      bool Refused;
    } kEditing[] = {{"{Backspace}", false}, {"{Delete}", false},       {"{Left}", false},
                    {"{Right}", false},     {"{Home}", false},         {"{End}", false},
                    {"{Ctrl+V}", true},     {"{Ctrl+C}", true},        {"{Ctrl+X}", true},
                    {"{Shift+Insert}", false}, {"{Space}", true}};
    if (roll < 520) return {Key(app, QString(QChar(u'0' + Pick(0, 9))))};
    if (roll < 820) {
      const auto& key = kEditing[Pick(0, std::size(kEditing) - 1)];
      return {Key(app, key.Keys), key.Refused};
    }
    static const QString kOthers = QStringLiteral("aZx.,-+µž\u05D0");
    return {Key(app, QString(kOthers[Pick(0, kOthers.size() - 1)])), true};
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  QString Key(AppDriver& app, const QString& keys) {
    const QString error = app.Type(keys);
    return error.isEmpty() ? QStringLiteral("type ") + keys : error;
  }

  QString Click(AppDriver& app, const char* name) {
    const QString error = app.Click(name);
    return error.isEmpty() ? QStringLiteral("click ") + name : error;
  }

  // Mostly digits, with the odd characters pasted texts bring: surrogate pairs and lone
  // surrogates, NUL, direction marks, blanks, signs, other scripts' digits; now and then long.
  QString RandomText() {
    static const char16_t kOdd[] = {u'\0', 0x200F, 0x202E, 0x200E, u' ', u'\t', u'\n', u'-', u'+',
                                    u'.', u',', u'&', 0xD83D, 0xDE00, 0xDC00, 0xFEFF, 0x00B2,
                                    0x0663, 0xFF11, 0x00B5, 0x010D};
    const int length = Pick(0, 9) == 0 ? Pick(4, 2000) : Pick(0, 5);
    QString text;
    for (int i = 0; i < length; ++i) {
      const int kind = Pick(0, 9);
      if (kind < 6) {
        text += QChar(u'0' + Pick(0, 9));
      } else if (kind < 8) {
        text += QChar(kOdd[Pick(0, std::size(kOdd) - 1)]);
      } else if (kind < 9) {
        text += QString::fromUcs4(U"\U0001F600\U00010330\U0001D7CE" + Pick(0, 2), 1);
      } else {
        text += QChar(static_cast<char16_t>(Pick(1, 0xFFFD)));
      }
    }
    return text;
  }

  static QString Shown(const QString& text) {
    QString shown;
    for (const QChar c : text.left(12))
      shown += c.isPrint() && c.unicode() < 0x7F ? QString(c) : QStringLiteral("\\u%1").arg(uint{c.unicode()}, 4, 16, QChar(u'0'));
    return shown + (text.size() > 12 ? QStringLiteral("...(%1 units)").arg(text.size()) : QString());
  }

  std::mt19937_64 random_;
};

TEST(Monkey, EveryActionLeavesTheWindowsConsistent) {
  const std::uint64_t seed = Seed();
  std::printf("monkey seed %llu, %d actions (another with TESAVOR_MONKEY_SEED=N or --seed=N)\n",
              static_cast<unsigned long long>(seed), Options().Actions);
  std::fflush(stdout);
  AppDriver app;
  app.Start();
  QLineEdit* entry = app.Entry();
  ASSERT_NE(entry, nullptr);
  bool changed = false;  // the start caption stays until the entry first reports a change
  QObject::connect(entry, &QLineEdit::textChanged, [&] { changed = true; });

  Monkey monkey(seed);
  const QChar separator = Options().DecimalSeparator;
  QStringList recent;
  int boxes = 0, refused = 0;
  QElapsedTimer clock;
  clock.start();
  MessageCatcher catcher;
  for (int action = 1; action <= Options().Actions; ++action) {
    const qsizetype boxesBefore = catcher.Seen().size();
    const QString before = entry->text();
    const Action done = monkey.Act(app);
    recent.append(done.Done);
    if (recent.size() > 8) recent.removeFirst();
    const auto history = [&] {
      return QStringLiteral("seed %1, action %2; last actions: %3")
          .arg(seed).arg(action).arg(recent.join(QLatin1String(" | ")))
          .toStdString();
    };

    ASSERT_EQ(app.Entry(), entry) << "the main window must stay loaded; " << history();
    const QString text = entry->text();
    ASSERT_LE(text.size(), 3) << history();
    if (done.Refused) {
      ++refused;
      ASSERT_EQ(text.toStdString(), before.toStdString())
          << "a key the entry refuses changed its text; " << history();
    }
    const Expected& expected = changed ? ExpectedFor(text, separator) : kStart;
    ASSERT_EQ(app.Caption()->text().toStdString(), expected.Caption.toStdString())
        << "entry \"" << text.toStdString() << "\"; " << history();
    ASSERT_LE(app.Form2Objects().size(), 1) << history();
    ASSERT_TRUE(OpenMessageBoxes().isEmpty()) << history();

    // A click on the result reports the value of the entry's text.
    for (qsizetype i = boxesBefore; i < catcher.Seen().size(); ++i) {
      ++boxes;
      const SeenMessage& box = catcher.Seen()[i];
      if (box.OwnerWindow != QLatin1String("Form1")) continue;
      EXPECT_EQ(box.Text.toStdString(), expected.ReportText.toStdString()) << history();
      EXPECT_EQ(box.Title.toStdString(), expected.ReportTitle.toStdString()) << history();
    }
  }
  std::printf("monkey: %d actions, %d refused keys, %d message boxes, %lld ms\n",
              Options().Actions, refused, boxes, static_cast<long long>(clock.elapsed()));
}

}  // namespace
}  // namespace tesavor::testing
