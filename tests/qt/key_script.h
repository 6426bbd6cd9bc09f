// The keys of a `type` step: "{End}9" becomes the End key and then the key for 9, each with
// the key code and the text a real X11 keyboard delivers for it.
#pragma once

#include <QList>
#include <QString>
#include <Qt>

class QWidget;

namespace tesavor::testing {

struct KeyStroke {
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  QString Text;  // the character the key carries; empty for navigation keys
  QString Name;  // as written in the table
};

// The keys of the script, or an error text naming the first key that is unknown.
struct KeyScript {
  QList<KeyStroke> Keys;
  QString Error;
};
KeyScript ParseKeys(const QString& script);

// The key stroke that types one character.
KeyStroke CharacterKey(QChar c);

// Presses and releases the key on the widget, as QTest does for a real keyboard, and waits (up
// to 30 s) until the release has reached it: with a screen reader's bus in use Qt first offers
// each key to the bus's key listeners and hands it to the widget when their answer comes.
void Press(QWidget* target, const KeyStroke& key);

}  // namespace tesavor::testing
