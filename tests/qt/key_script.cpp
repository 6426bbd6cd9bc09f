// Named keys of the user-step table and the text that each carries on X11, and their press.
#include "key_script.h"

#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <array>

namespace tesavor::testing {
namespace {

struct NamedKey {
  const char* Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  char16_t Text;  // 0: the key carries no character
};

// Control keys carry the control character a keyboard gives with them (Ctrl+V gives 22).
constexpr std::array<NamedKey, 16> kNamedKeys{{
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, u'\b'},
    {"Enter", Qt::Key_Return, Qt::NoModifier, u'\r'},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, 0x1B},
    {"F1", Qt::Key_F1, Qt::NoModifier, 0},
    {"Space", Qt::Key_Space, Qt::NoModifier, u' '},
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, 3},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, 22},
    {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, 24},
    {"Left", Qt::Key_Left, Qt::NoModifier, 0},
    {"Right", Qt::Key_Right, Qt::NoModifier, 0},
    {"Home", Qt::Key_Home, Qt::NoModifier, 0},
    {"End", Qt::Key_End, Qt::NoModifier, 0},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, 0x7F},
    {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, 0},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, u'\t'},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 0},
}};

}  // namespace

KeyStroke CharacterKey(QChar c) {
  // Qt's key codes for Latin-1 characters are their upper-case code points.
  const char16_t upper = c.toUpper().unicode();
  const Qt::Key key = upper <= 0xFF ? static_cast<Qt::Key>(upper) : Qt::Key_unknown;
  return {key, Qt::NoModifier, QString(c), QString(c)};
}

KeyScript ParseKeys(const QString& script) {
  KeyScript result;
  for (qsizetype i = 0; i < script.size(); ++i) {
    if (script[i] != u'{') {
      result.Keys.append(CharacterKey(script[i]));
      continue;
    }
    const qsizetype end = script.indexOf(u'}', i);
    const QString name = script.mid(i + 1, end - i - 1);
    const auto* named = std::find_if(kNamedKeys.begin(), kNamedKeys.end(),
                                     [&](const NamedKey& k) { return name == QLatin1String(k.Name); });
    if (end < 0 || named == kNamedKeys.end()) {
      result.Error = QStringLiteral("unknown key {%1}").arg(name);
      return result;
    }
    result.Keys.append({named->Key, named->Modifiers,
                        named->Text ? QString(QChar(named->Text)) : QString(), name});
    i = end;
  }
  return result;
}

namespace {

// Sees a key's release arrive at the widget it watches.
class ReleaseWatch final : public QObject {
 public:
  bool Released = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) Released = true;
    return false;
  }
};

}  // namespace

void Press(QWidget* target, const KeyStroke& key) {
  const QPointer<QWidget> widget(target);
  ReleaseWatch watch;
  target->installEventFilter(&watch);
  QTest::sendKeyEvent(QTest::Click, target, key.Key, key.Text, key.Modifiers);
  static_cast<void>(QTest::qWaitFor([&] { return watch.Released || widget.isNull(); }, 30000));
  if (widget) widget->removeEventFilter(&watch);
}

}  // namespace tesavor::testing
