// A seeded monkey: thousands of random keys, pastes of odd Unicode texts, deletions, clicks and
// window closings on the real windows; after each action the entry holds at most three UTF-16
// units, the label shows the decoder's caption for the entry's text, and at most one About
// window exists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <random>

#include "app_driver.h"
#include "key_script.h"
#include "message_catcher.h"
#include "tesavor/core.h"
#include "test_options.h"

namespace tesavor::testing {
namespace {

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

class Monkey {
 public:
  explicit Monkey(std::uint64_t seed) : random_(seed) {}

  // Gives a description of the action taken.
  QString Act(AppDriver& app) {
    const int roll = Pick(0, 999);
    if (roll < 8) return Click(app, "Label1");  // a message box: the slow action, kept rare
    if (roll < 30) return Click(app, "Image1");
    if (roll < 40) return Key(app, "{F1}");
    if (roll < 55) return Key(app, "{Escape}");
    if (roll < 65) {
      if (app.Form2Windows().isEmpty()) return Key(app, "{Enter}");
      app.CloseForm2();
      return QStringLiteral("close Form2");
    }
    if (roll < 70) return Key(app, "{Enter}");
    if (roll < 160) {
      const QString text = RandomText();
      const bool over = Pick(0, 3) != 0;
      over ? app.PasteOver(text) : app.PasteAtCaret(text);
      return QStringLiteral("paste%1 %2").arg(over ? QString() : QStringLiteral(" at caret"), Shown(text));
    }
    static const char* const kEditing[] = {"{Backspace}", "{Delete}", "{Left}", "{Right}", "{Home}",
                                           "{End}", "{Ctrl+V}", "{Ctrl+C}", "{Ctrl+X}",
                                           "{Shift+Insert}", "{Space}"};
    if (roll < 520) return Key(app, QString(QChar(u'0' + Pick(0, 9))));
    if (roll < 820) return Key(app, kEditing[Pick(0, std::size(kEditing) - 1)]);
    static const QString kOthers = QStringLiteral("aZx.,-+µž\u05D0");
    return Key(app, QString(kOthers[Pick(0, kOthers.size() - 1)]));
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
  const std::uint64_t seed = Options().Seed.value_or(std::random_device{}());
  std::printf("monkey seed %llu, %d actions (rerun with --seed=%llu)\n",
              static_cast<unsigned long long>(seed), Options().Actions,
              static_cast<unsigned long long>(seed));
  std::fflush(stdout);
  AppDriver app;
  app.Start();
  QLineEdit* entry = app.Entry();
  ASSERT_NE(entry, nullptr);
  bool changed = false;  // the start caption stays until the entry first reports a change
  QObject::connect(entry, &QLineEdit::textChanged, [&] { changed = true; });

  Monkey monkey(seed);
  QStringList recent;
  int boxes = 0;
  QElapsedTimer clock;
  clock.start();
  MessageCatcher catcher;
  for (int action = 1; action <= Options().Actions; ++action) {
    const qsizetype boxesBefore = catcher.Seen().size();
    const QString done = monkey.Act(app);
    recent.append(done);
    if (recent.size() > 8) recent.removeFirst();
    const auto history = [&] {
      return QStringLiteral("seed %1, action %2; last actions: %3")
          .arg(seed).arg(action).arg(recent.join(QLatin1String(" | ")))
          .toStdString();
    };

    ASSERT_EQ(app.Entry(), entry) << "the main window must stay loaded; " << history();
    const std::u16string text = entry->text().toStdU16String();
    ASSERT_LE(text.size(), 3u) << history();
    Reading model = InitialReading();
    const std::u16string expected =
        changed ? DecodeEntry(model, text).value_or(u"<none>") : std::u16string(u"100 nF");
    ASSERT_EQ(app.Caption()->text(), Q(expected))
        << "entry \"" << entry->text().toStdString() << "\"; " << history();
    ASSERT_LE(app.Form2Objects().size(), 1) << history();
    ASSERT_TRUE(OpenMessageBoxes().isEmpty()) << history();

    // A report of the value shows what the value report makes of the entry's text.
    for (qsizetype i = boxesBefore; i < catcher.Seen().size(); ++i) {
      ++boxes;
      const SeenMessage& box = catcher.Seen()[i];
      if (box.OwnerWindow != QLatin1String("Form1")) continue;
      const ReportMessage report = ValueReport(changed ? model : InitialReading());
      EXPECT_EQ(box.Text, Q(report.Text)) << history();
      EXPECT_EQ(box.Title, Q(report.Title)) << history();
    }
  }
  std::printf("monkey: %d actions, %d message boxes, %lld ms\n", Options().Actions, boxes,
              static_cast<long long>(clock.elapsed()));
}

}  // namespace
}  // namespace tesavor::testing
