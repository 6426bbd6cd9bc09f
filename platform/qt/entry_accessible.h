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

}  // namespace tesavor::platform::qt
