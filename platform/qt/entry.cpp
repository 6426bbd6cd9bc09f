// The code entry as a QLineEdit: its look, the KeyPress report before each typed character,
// the Change report after each change of its text, and its own accessible text interface.
#include "tesavor/platform/entry.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include "convert.h"
#include "entry_accessible.h"
#include "key_code.h"
#include "units.h"
#include "window_impl.h"

namespace tesavor::platform::qt {
namespace {

constexpr std::int16_t kBackspace = 8;

// A QLineEdit whose typed characters pass the KeyPress handler first.
class CodeEntry final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  std::function<std::int16_t(std::int16_t)> KeyPressHandler;

 protected:
  // The toolkit tells screen readers of the focus after this event, by then of the entry's
  // new accessible object, which they read afresh: the result of what was typed before the
  // focus left (for a box, say) is said, not one read earlier.
  void focusInEvent(QFocusEvent* event) override {
    RenewEntryAccessible(this);
    QLineEdit::focusInEvent(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    const std::optional<std::int16_t> code = CharacterCode(*event);
    if (!code || !KeyPressHandler) return QLineEdit::keyPressEvent(event);
    const std::int16_t applied = KeyPressHandler(*code);
    if (applied == *code) return QLineEdit::keyPressEvent(event);  // as it was typed
    event->accept();
    Apply(applied);
  }

  // What an input method commits (a compose sequence, a dead key and its letter) is typed
  // character by character: each passes the KeyPress handler as a key press would. Text it
  // shows while composing is not put in the entry.
  void inputMethodEvent(QInputMethodEvent* event) override {
    event->accept();
    if (!KeyPressHandler) return QLineEdit::inputMethodEvent(event);
    const QString committed = event->commitString();
    for (qsizetype i = 0; i < committed.size(); ++i) {
      const bool pair = committed[i].isHighSurrogate() && i + 1 < committed.size() &&
                        committed[i + 1].isLowSurrogate();
      const char16_t unit = committed[i].unicode();
      const std::int16_t code =
          pair || unit > 0x7FFF ? kUnrepresentable : static_cast<std::int16_t>(unit);
      if (pair) ++i;
      Apply(KeyPressHandler(code));
    }
  }

  // The toolkit's edit menu, its items without the shortcut hints beside them, as the
  // Windows edit control shows it: the keystrokes go through the KeyPress handler like any
  // other, which may refuse them.
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) action->setText(action->text().section(u'\t', 0, 0));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  }

 private:
  // Applies the code the KeyPress handler gave in place of a typed character.
  void Apply(std::int16_t applied) {
    if (applied == kBackspace) {
      backspace();
    } else if (applied >= 0x20) {
      insert(QString(QChar(static_cast<char16_t>(applied))));  // the length limit applies
    }
    // 0 discards the character, and so does any other control code put in its place.
  }
};

// Screen readers see the code entries through the program's own text interface.
QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
  auto* entry = dynamic_cast<CodeEntry*>(object);
  return entry != nullptr ? CreateEntryAccessible(entry) : nullptr;
}

void InstallAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(&CreateAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace
}  // namespace tesavor::platform::qt

namespace tesavor::platform {

struct Entry::Impl {
  QPointer<qt::CodeEntry> Widget;
  std::function<void(std::u16string_view)> ChangeHandler;
};

Entry::Entry(Window& parent, const EntrySettings& settings) : impl_(std::make_unique<Impl>()) {
  qt::InstallAccessibleFactory();
  auto* widget = new qt::CodeEntry(qt::ControlParent(parent));
  impl_->Widget = widget;
  widget->setObjectName(qt::ToObjectName(settings.Name));
  widget->setGeometry(qt::ToPixels(settings.Bounds));
  widget->setFrame(false);
  widget->setTextMargins(0, 0, 0, 0);
  widget->setMaxLength(settings.MaxLength);
  widget->setAlignment(settings.Align == TextAlign::Center ? Qt::AlignCenter
                                                       : Qt::AlignLeft | Qt::AlignVCenter);
  widget->setFont(qt::ToFont(settings.Font));
  QPalette colors = widget->palette();
  colors.setColor(QPalette::Base, qt::ToColor(settings.Background));
  colors.setColor(QPalette::Text, qt::ToColor(settings.Foreground));
  widget->setPalette(colors);
  // Input methods are kept off where the toolkit honours this; what one still commits goes
  // through the KeyPress handler in inputMethodEvent.
  widget->setAttribute(Qt::WA_InputMethodEnabled, false);
  if (!settings.AccessibleName.empty()) widget->setAccessibleName(qt::ToQString(settings.AccessibleName));
  widget->setText(qt::ToQString(settings.Text));
  // Connected after the start text, which is therefore no change.
  Impl* impl = impl_.get();
  QObject::connect(widget, &QLineEdit::textChanged, widget, [impl](const QString& text) {
    if (impl->ChangeHandler) impl->ChangeHandler(qt::ToView(text));
  });
}

Entry::~Entry() { delete impl_->Widget.data(); }

void Entry::SetCaret(int position) {
  if (!impl_->Widget) return;
  impl_->Widget->deselect();
  impl_->Widget->setCursorPosition(position);
}

void Entry::Focus() {
  if (impl_->Widget) impl_->Widget->setFocus(Qt::OtherFocusReason);
}

// Read by the entry's accessible interface when a screen reader asks. Qt 6.4 would tell of a
// changed description with the accessible object in place of the text, on which Orca 43
// fails; the new result is announced by the result label instead, and a screen reader reads
// the entry afresh as it takes the focus (RenewEntryAccessible).
void Entry::SetDescription(std::u16string_view description) {
  if (impl_->Widget) impl_->Widget->setProperty(qt::kEntryDescription, qt::ToQString(description));
}

void Entry::OnChange(std::function<void(std::u16string_view text)> handler) {
  impl_->ChangeHandler = std::move(handler);
}

void Entry::OnKeyPress(std::function<std::int16_t(std::int16_t code)> handler) {
  if (impl_->Widget) impl_->Widget->KeyPressHandler = std::move(handler);
}

}  // namespace tesavor::platform
