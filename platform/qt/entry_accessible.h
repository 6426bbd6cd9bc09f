// The code entry as screen readers see it: a single-line editable text whose text interface
// gives the whole code, so that "104" is read as 104 when the focus enters it.
#pragma once

class QLineEdit;
class QAccessibleInterface;

namespace tesavor::platform::qt {

// The entry's property that holds what screen readers read after its name and text.
inline constexpr char kEntryDescription[] = "tesavorDescription";

// The entry's accessible interface, which Qt's factory of accessible interfaces hands out.
QAccessibleInterface* CreateEntryAccessible(QLineEdit* entry);

// Drops the entry's accessible interface, so that screen readers next meet the entry as an
// object they have never read. Orca 48 keeps what it read of an object (its description
// among it) for up to 2 s, and the entry tells of no change of its description; an entry
// that takes the focus as a new object is therefore read with the result it holds now.
void RenewEntryAccessible(QLineEdit* entry);

}  // namespace tesavor::platform::qt
