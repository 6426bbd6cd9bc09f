// The code entry's accessible interface. Qt 6.4's own one for a QLineEdit reports each
// character's text attributes as an empty run (offset to offset), and a screen reader that
// reads the line run by run then loses the last character ("10" for 104); here the whole text
// is one run.
#include "entry_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>

namespace tesavor::platform::qt {
namespace {

class EntryAccessible final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
 public:
  explicit EntryAccessible(QLineEdit* entry) : QAccessibleWidget(entry, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Entry()->text();
    if (t == QAccessible::Description) return Entry()->property(kEntryDescription).toString();
    return QAccessibleWidget::text(t);
  }

  void setText(QAccessible::Text t, const QString& text) override {
    if (t == QAccessible::Value) return Entry()->setText(text);
    QAccessibleWidget::setText(t, text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Entry()->isReadOnly();
    state.readOnly = Entry()->isReadOnly();
    state.multiLine = false;
    state.selectableText = true;
    return state;
  }

  // Selection.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Entry()->hasSelectedText()) return;
    *start = Entry()->selectionStart();
    *end = Entry()->selectionEnd();
  }
  int selectionCount() const override { return Entry()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Entry()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    Entry()->setSelection(start, end - start);
  }

  // Caret and text.
  int cursorPosition() const override { return Entry()->cursorPosition(); }
  void setCursorPosition(int position) override { Entry()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    const QString all = Entry()->text();
    if (end < 0 || end > all.size()) end = static_cast<int>(all.size());
    if (start < 0) start = 0;
    return start < end ? all.mid(start, end - start) : QString();
  }
  int characterCount() const override { return static_cast<int>(Entry()->text().size()); }

  // Geometry, in screen coordinates.
  QRect characterRect(int offset) const override {
    const QLineEdit* entry = Entry();
    const QString all = entry->text();
    if (offset < 0 || offset >= all.size()) return {};
    const QRect box = TextBox();
    const QFontMetrics metrics(entry->font());
    const int left = box.left() + TextStart(box) + metrics.horizontalAdvance(all.left(offset));
    const QRect local(left, box.top(), metrics.horizontalAdvance(all.at(offset)), box.height());
    return QRect(entry->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    QLineEdit* entry = Entry();
    const QPoint local = entry->mapFromGlobal(point);
    if (!entry->rect().contains(local)) return -1;
    return entry->cursorPositionAt(local);
  }
  void scrollToSubstring(int, int) override {}  // the whole code always fits

  // One run of no attributes over the whole text.
  QString attributes(int offset, int* start, int* end) const override {
    const int count = characterCount();
    if (offset < 0 || offset > count) {
      *start = *end = -1;
      return {};
    }
    *start = 0;
    *end = count;
    return {};
  }

  // Editing, which the entry's length limit still governs.
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    QLineEdit* entry = Entry();
    entry->setSelection(start, end - start);
    entry->insert(text);
  }

 private:
  QLineEdit* Entry() const { return static_cast<QLineEdit*>(widget()); }

  // The part of the entry where its text is drawn.
  QRect TextBox() const {
    const QLineEdit* entry = Entry();
    QStyleOptionFrame option;
    option.initFrom(entry);
    option.lineWidth = entry->hasFrame() ? 1 : 0;
    return entry->style()->subElementRect(QStyle::SE_LineEditContents, &option, entry)
        .marginsRemoved(entry->textMargins());
  }

  // Where the text begins within the box, by the entry's alignment.
  int TextStart(const QRect& box) const {
    const QLineEdit* entry = Entry();
    const int width = QFontMetrics(entry->font()).horizontalAdvance(entry->text());
    if (entry->alignment() & Qt::AlignHCenter) return (box.width() - width) / 2;
    if (entry->alignment() & Qt::AlignRight) return box.width() - width;
    return 0;
  }
};

}  // namespace

QAccessibleInterface* CreateEntryAccessible(QLineEdit* entry) { return new EntryAccessible(entry); }

void RenewEntryAccessible(QLineEdit* entry) {
  if (!QAccessible::isActive()) return;  // no screen reader has read anything
  // The next query makes a new interface, under a new id and so a new object path.
  if (QAccessibleInterface* current = QAccessible::queryAccessibleInterface(entry))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

}  // namespace tesavor::platform::qt
