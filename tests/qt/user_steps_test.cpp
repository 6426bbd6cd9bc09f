// Plays the shared user-step table against the real windows: each scenario starts a fresh
// Form1, each row is one user step, and after each the windows must show what the row says.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "about_texts.h"
#include "app_driver.h"
#include "fake_opener.h"
#include "message_catcher.h"
#include "test_options.h"

namespace tesavor::testing {
namespace {

struct Row {
  int Line;
  QString Step;
  QString Argument;
  // entry, caption, message, about, opened; nothing where the column is "-" or missing
  std::optional<QString> Entry, Caption, Message, About, Opened;
};

struct Scenario {
  std::string Name;
  int Line = 0;
  std::vector<Row> Rows;
  QString Error;  // the table could not be read
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.Name << " (line " << scenario.Line << ")";
}

std::optional<QString> Expected(const QStringList& fields, int column) {
  if (column >= fields.size() || fields[column] == QLatin1String("-")) return std::nullopt;
  return fields[column] == QLatin1String("\"\"") ? QString() : fields[column];
}

std::vector<Scenario> ReadTable(const char* path) {
  std::vector<Scenario> scenarios;
  QFile file(QString::fromUtf8(path));
  if (!file.open(QIODevice::ReadOnly)) {
    scenarios.push_back({"unreadable", 0, {}, QStringLiteral("cannot open %1").arg(path)});
    return scenarios;
  }
  int number = 0;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    ++number;
    const QString line = QString::fromUtf8(raw).remove(u'\r');
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList fields = line.split(u'\t');
    Row row{number, fields.value(0), fields.value(1),
            Expected(fields, 2), Expected(fields, 3), Expected(fields, 4),
            Expected(fields, 5), Expected(fields, 6)};
    if (row.Step == QLatin1String("start")) {
      scenarios.push_back({row.Argument.toStdString(), number, {}, {}});
    } else if (scenarios.empty()) {
      scenarios.push_back({"before-first-start", number, {},
                           QStringLiteral("line %1: a step before the first start").arg(number)});
    }
    if (row.Argument == QLatin1String("\"\"")) row.Argument.clear();
    scenarios.back().Rows.push_back(row);
  }
  return scenarios;
}

QString Quoted(const QString& text) {
  QString shown = text;
  shown.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
  return u'"' + shown + u'"';
}

QString WithSeparator(QString text) {
  return text.replace(QLatin1String("{sep}"), QString(Options().DecimalSeparator));
}

class UserSteps : public ::testing::TestWithParam<Scenario> {
 protected:
  // Runs one row's step; gives what went wrong, if anything.
  QString Perform(const Row& row, QString& owner) {
    const QString& arg = row.Argument;
    if (row.Step == QLatin1String("start")) {
      app_.Start();
      opened_before_ = Opener().Calls().size();
      return {};
    }
    if (row.Step == QLatin1String("type")) {
      if (QWidget* target = app_.KeyTarget()) owner = target->window()->objectName();
      return app_.Type(arg);
    }
    if (row.Step == QLatin1String("paste")) {
      owner = QStringLiteral("Form1");
      QString text = arg;
      return app_.PasteOver(text.replace(QLatin1String("\\t"), QLatin1String("\t")));
    }
    if (row.Step == QLatin1String("click")) {
      owner = arg.startsWith(QLatin1String("Form2.")) ? QStringLiteral("Form2") : QStringLiteral("Form1");
      return app_.Click(arg);
    }
    if (row.Step == QLatin1String("close") && arg == QLatin1String("Form2")) return app_.CloseForm2();
    if (row.Step == QLatin1String("desktop") && (arg == QLatin1String("fails") || arg == QLatin1String("works"))) {
      Opener().SetFails(arg == QLatin1String("fails"));
      return {};
    }
    return QStringLiteral("unknown step");
  }

  void CheckMessage(const Row& row, const QList<SeenMessage>& seen, const QString& owner,
                    QStringList& faults) {
    if (!row.Message) {
      for (const SeenMessage& m : seen)
        faults << QStringLiteral("a message box opened (%1|%2|%3), expected none")
                      .arg(m.Title, IconName(m.Icon), Quoted(m.Text));
      return;
    }
    if (seen.size() != 1) {
      faults << QStringLiteral("%1 message boxes opened, expected one").arg(seen.size());
      return;
    }
    const SeenMessage& m = seen.first();
    const QStringList parts = WithSeparator(*row.Message).split(u'|');
    QString text = parts.mid(2).join(u'|');
    const bool prefix = text.endsWith(QLatin1String("..."));
    if (prefix) text.chop(3);
    if (m.Title != parts.value(0))
      faults << QStringLiteral("message title is %1, expected %2").arg(Quoted(m.Title), Quoted(parts.value(0)));
    if (IconName(m.Icon) != parts.value(1))
      faults << QStringLiteral("message icon is %1, expected %2").arg(IconName(m.Icon), parts.value(1));
    if (prefix ? !m.Text.startsWith(text) : m.Text != text)
      faults << QStringLiteral("message text is %1, expected %2%3")
                    .arg(Quoted(m.Text), Quoted(text), prefix ? QStringLiteral(" at its start") : QString());
    if (!m.OkOnly) faults << QStringLiteral("message buttons are [%1], expected OK alone").arg(m.Buttons.join(u','));
    if (!m.ClosedByOk) faults << QStringLiteral("OK did not close the message box");
    if (!m.Modal || m.OwnerWindow != owner)
      faults << QStringLiteral("message box is %1 to %2, expected modal to %3")
                    .arg(m.Modal ? QStringLiteral("modal") : QStringLiteral("not modal"),
                         m.OwnerWindow.isEmpty() ? QStringLiteral("no window") : m.OwnerWindow, owner);
  }

  void CheckOpened(const Row& row, QStringList& faults) {
    const qsizetype wanted = row.Opened->toInt();
    QList<QStringList> calls = Opener().WaitForCalls(opened_before_ + wanted);
    QTest::qWait(50);  // a second hand-over of the same click would come right after the first
    calls = Opener().Calls().mid(opened_before_);
    if (calls.size() != wanted)
      faults << QStringLiteral("the address was handed to the desktop %1 times, expected %2")
                    .arg(calls.size()).arg(wanted);
    const QStringList address{QString::fromStdU16String(std::u16string(about::kMakerSiteUrl))};
    for (const QStringList& call : calls)
      if (call != address)
        faults << QStringLiteral("the opener got [%1], expected the one argument %2")
                      .arg(call.join(QLatin1String("] [")), address.first());
  }

  AppDriver app_;
  qsizetype opened_before_ = 0;
};

TEST_P(UserSteps, Play) {
  const Scenario& scenario = GetParam();
  ASSERT_TRUE(scenario.Error.isEmpty()) << scenario.Error.toStdString();
  for (const Row& row : scenario.Rows) {
    QStringList faults;
    QString owner;
    {
      MessageCatcher catcher;
      if (const QString error = Perform(row, owner); !error.isEmpty()) faults << error;
      // The opener runs detached: wait for it while boxes are still caught, so that a box the
      // program shows on a failed hand-over is seen too.
      if (row.Opened) CheckOpened(row, faults);
      app_.Settle();
      CheckMessage(row, catcher.Seen(), owner, faults);
    }
    if (!OpenMessageBoxes().isEmpty()) faults << QStringLiteral("a message box is still open");
    if (row.Entry) {
      const QLineEdit* entry = app_.Entry();
      if (entry == nullptr) {
        faults << QStringLiteral("there is no entry");
      } else if (entry->text() != *row.Entry) {
        faults << QStringLiteral("entry is %1, expected %2").arg(Quoted(entry->text()), Quoted(*row.Entry));
      }
    }
    if (row.Caption) {
      const QLabel* caption = app_.Caption();
      const QString expected = WithSeparator(*row.Caption);
      if (caption == nullptr) {
        faults << QStringLiteral("there is no result label");
      } else if (caption->text() != expected) {
        faults << QStringLiteral("caption is %1, expected %2").arg(Quoted(caption->text()), Quoted(expected));
      }
    }
    if (row.About && app_.Form2Windows().size() != row.About->toInt())
      faults << QStringLiteral("%1 About windows are open, expected %2")
                    .arg(app_.Form2Windows().size()).arg(*row.About);
    for (const QString& fault : faults)
      ADD_FAILURE() << "user-steps.tsv:" << row.Line << " [" << scenario.Name << "] "
                    << row.Step.toStdString() << ' ' << Quoted(row.Argument).toStdString()
                    << ": " << fault.toStdString();
  }
  app_.Stop();
}

std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info) {
  std::string name = info.param.Name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + "_line" + std::to_string(info.param.Line);
}

INSTANTIATE_TEST_SUITE_P(Table, UserSteps, ::testing::ValuesIn(ReadTable(TESAVOR_USER_STEPS)),
                         ScenarioName);

}  // namespace
}  // namespace tesavor::testing
