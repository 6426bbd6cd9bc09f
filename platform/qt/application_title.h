// The application's title, which message boxes without a title of their own show.
#pragma once

#include <QString>

namespace tesavor::platform::qt {

const QString& ApplicationTitle();
void SetApplicationTitle(const QString& title);

}  // namespace tesavor::platform::qt
