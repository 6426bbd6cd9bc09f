// Plays the shared user-step table against the real windows: each scenario starts a fresh
// Form1, each row is one user step, and after each the windows must show what the row says.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <cctype>
#include <string>

#include "about_texts.h"
#include "app_driver.h"
#include "fake_opener.h"
#include "message_catcher.h"
#include "test_options.h"
#include "user_steps.h"

namespace tesavor::scenarios {
// How gtest names a scenario in its messages.
void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.Name << " (line " << scenario.Line << ")";
}
}  // namespace tesavor::scenarios

namespace tesavor::testing {
namespace {

using scenarios::Scenario;
using scenarios::StepKind;
using scenarios::UserStep;

// Turns each scenario of the table into one gtest case and compares the windows with every row
// after its step. Perform carries out the step and names the window that should own a message box;
// CheckOpened and CheckMessage then judge the opener's calls and the boxes caught meanwhile.
// Faults are collected as texts and reported with the row's line, so one bad row does not stop the
// scenario. The table is read once, on first use, and shared by all the cases.
const scenarios::UserStepTable& Table() {
  static const scenarios::UserStepTable table = scenarios::ReadUserSteps(TESAVOR_USER_STEPS);
  return table;
}

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Makes line ends visible, so that a text differing only in \r\n against \n can be told apart in a
// failure message.
QString Quoted(const QString& text) {
  QString shown = text;
  shown.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
  return u'"' + shown + u'"';
}

// The separator goes in when a row is checked, not when the table is read: gtest asks for the
// scenarios inside InitGoogleTest, before main() has parsed --decimal-separator.
QString WithSeparator(const std::string& text) {
  return FromUtf8(scenarios::WithSeparator(text, QString(Options().DecimalSeparator).toStdString()));
}

// A row the table could not hold would otherwise just leave its scenario out.
TEST(UserStepTable, ReadsWithoutErrors) {
  for (const scenarios::TableError& error : Table().Errors)
    ADD_FAILURE() << "user-steps.tsv: " << scenarios::Describe(error);
}

// gtest builds a new fixture for each scenario, so app_ and opened_before_ never carry over; the
// opener and the clipboard are shared by the whole process.
class UserSteps : public ::testing::TestWithParam<Scenario> {
 protected:
  // Runs one row's step; gives what went wrong, if anything.
  QString Perform(const UserStep& row, QString& owner) {
    const QString arg = FromUtf8(row.Argument);
    switch (row.Kind) {
      case StepKind::Start:
        // Digits on the clipboard: a Ctrl+V that got through would change the entry.
        QGuiApplication::clipboard()->setText(QStringLiteral("5"));
        app_.Start();
        // The opener's record still holds the calls of earlier scenarios, so this scenario's calls
        // are counted from here.
        opened_before_ = Opener().Calls().size();
        return {};
      case StepKind::Type:
        // Asked before the key is sent, since the key may itself open or close a window and move
        // the focus.
        if (QWidget* target = app_.KeyTarget()) owner = target->window()->objectName();
        return app_.Type(arg);
      case StepKind::Paste:
        owner = QStringLiteral("Form1");
        return app_.PasteOver(arg);
      case StepKind::Click:
      case StepKind::Slip:
        // An argument such as "Form2.X" names a control of Form2; one without that prefix belongs
        // to Form1.
        owner = arg.startsWith(QLatin1String("Form2.")) ? QStringLiteral("Form2") : QStringLiteral("Form1");
        return row.Kind == StepKind::Click ? app_.Click(arg) : app_.Slip(arg);
      case StepKind::Close:
        return app_.CloseForm2();
      case StepKind::Desktop:
        // Any argument other than "fails" makes the opener succeed.
        Opener().SetFails(arg == QLatin1String("fails"));
        return {};
    }
    return QStringLiteral("unknown step");
  }

  void CheckMessage(const UserStep& row, const QList<SeenMessage>& seen, const QString& owner,
                    QStringList& faults) {
    // A row without a message demands that no box opened, so an unexpected one is a fault even
    // where the table is silent.
    if (!row.Message) {
      for (const SeenMessage& m : seen)
        faults << QStringLiteral("a message box opened (%1|%2|%3), expected none")
                      .arg(m.Title, IconName(m.Icon), Quoted(m.Text));
      return;
    }
    // With no box or several there is no single one to compare, so only the count is reported.
    if (seen.size() != 1) {
      faults << QStringLiteral("%1 message boxes opened, expected one").arg(seen.size());
      return;
    }
    const SeenMessage& m = seen.first();
    const QString title = WithSeparator(row.Message->Title);
    const QString icon = FromUtf8(row.Message->Icon);
    const QString text = WithSeparator(row.Message->Text);
    const bool prefix = row.Message->TextIsPrefix;
    if (m.Title != title)
      faults << QStringLiteral("message title is %1, expected %2").arg(Quoted(m.Title), Quoted(title));
    if (IconName(m.Icon) != icon)
      faults << QStringLiteral("message icon is %1, expected %2").arg(IconName(m.Icon), icon);
    if (prefix ? !m.Text.startsWith(text) : m.Text != text)
      faults << QStringLiteral("message text is %1, expected %2%3")
                    .arg(Quoted(m.Text), Quoted(text), prefix ? QStringLiteral(" at its start") : QString());
    if (!m.OkOnly) faults << QStringLiteral("message buttons are [%1], expected OK alone").arg(m.Buttons.join(u','));
    if (!m.ClosedByOk) faults << QStringLiteral("OK did not close the message box");
    // The owner comes from Perform. Start, Close and Desktop steps leave it empty, which matches
    // only a box whose owner is missing or unnamed.
    if (!m.Modal || m.OwnerWindow != owner)
      faults << QStringLiteral("message box is %1 to %2, expected modal to %3")
                    .arg(m.Modal ? QStringLiteral("modal") : QStringLiteral("not modal"),
                         m.OwnerWindow.isEmpty() ? QStringLiteral("no window") : m.OwnerWindow, owner);
  }

  // Needs row.Opened to be set. The number is the total since the scenario's Start, not the calls
  // of this row alone: after two clicks that each hand over the address, the second row must say
  // 2.
  void CheckOpened(const UserStep& row, QStringList& faults) {
    const qsizetype wanted = *row.Opened;
    // With 3 calls from earlier scenarios and 1 wanted, this waits for 4 in all, and the list cut
    // at 3 below must then hold exactly 1. When 0 are wanted the count is already reached, and the
    // pause that follows is what gives a stray call time to show.
    QList<QStringList> calls = Opener().WaitForCalls(opened_before_ + wanted);
    QTest::qWait(50);  // a second hand-over of the same click would come right after the first
    calls = Opener().Calls().mid(opened_before_);
    if (calls.size() != wanted)
      faults << QStringLiteral("the address was handed to the desktop %1 times, expected %2")
                    .arg(calls.size()).arg(wanted);
    // Whole argument lists are compared, so an extra argument is a fault as well as a wrong
    // address.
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
  for (const UserStep& row : scenario.Steps) {
    QStringList faults;
    QString owner;
    {
      // The catcher must be running before the step, because a modal box keeps Perform from
      // returning until it is closed. It is gone again before the check for boxes left open.
      MessageCatcher catcher;
      if (const QString error = Perform(row, owner); !error.isEmpty()) faults << error;
      // The opener runs detached: wait for it while boxes are still caught, so that a box the
      // program shows on a failed hand-over is seen too.
      if (row.Opened) CheckOpened(row, faults);
      app_.Settle();
      CheckMessage(row, catcher.Seen(), owner, faults);
    }
    if (!OpenMessageBoxes().isEmpty()) faults << QStringLiteral("a message box is still open");
    // Entry, caption and About count are optional in a row; one left out is not checked.
    if (row.Entry) {
      const QLineEdit* entry = app_.Entry();
      if (entry == nullptr) {
        faults << QStringLiteral("there is no entry");
      } else if (entry->text() != FromUtf8(*row.Entry)) {
        faults << QStringLiteral("entry is %1, expected %2").arg(Quoted(entry->text()), Quoted(FromUtf8(*row.Entry)));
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
    if (row.About && app_.Form2Windows().size() != *row.About)
      faults << QStringLiteral("%1 About windows are open, expected %2")
                    .arg(app_.Form2Windows().size()).arg(*row.About);
    for (const QString& fault : faults)
      ADD_FAILURE() << "user-steps.tsv:" << row.Line << " [" << scenario.Name << "] "
                    << scenarios::KindName(row.Kind) << ' ' << Quoted(FromUtf8(row.Argument)).toStdString()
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

INSTANTIATE_TEST_SUITE_P(Table, UserSteps, ::testing::ValuesIn(Table().Scenarios),
                         ScenarioName);

}  // namespace
}  // namespace tesavor::testing
