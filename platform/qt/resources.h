// The pictures compiled into the program: the capacitor drawing and the application icon.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "tesavor/platform/picture.h"

namespace tesavor::platform::qt {

// The picture for a display of the given device pixel ratio: the double-size rendering where
// the ratio is above 1, with its ratio set so that it keeps its size in layout pixels.
QPixmap LoadImage(ImageId image, qreal devicePixelRatio);

// The capacitor icon in the sizes a window manager or task bar asks for.
QIcon WindowIcon();

}  // namespace tesavor::platform::qt
