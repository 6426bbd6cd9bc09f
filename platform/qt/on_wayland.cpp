// Asks Qt which platform it runs on.
#include "on_wayland.h"

#include <QGuiApplication>
#include <QString>

namespace tesavor::platform::qt {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace tesavor::platform::qt
