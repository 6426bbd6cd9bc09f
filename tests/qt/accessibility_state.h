// The accessibility state an app test runs in (--accessibility=STATE), brought about and
// checked before the first test: a run under a state that does not hold would test nothing.
#pragma once

#include <QString>

namespace tesavor::testing {

// off            no accessibility bridge: keys come as they are pressed
// active         a client has read the program and registered nothing: the bridge is on, and
//                keys still come as they are pressed
// listener-gone  a client registered a key and an event listener, and quit while the program
//                ran: the bridge held keys back for it, and lets them come again
// listened       a client keeps its listeners, as a screen reader does: Qt holds each key back
//                until the listeners have let it through, then posts a copy of it
// Gives what does not hold, empty if all does.
QString BringAboutAccessibilityState(const QString& state);

}  // namespace tesavor::testing
