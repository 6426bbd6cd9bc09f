// The pictures compiled into the program: the capacitor drawing and the application icon.
#include "resources.h"

#include <QImageReader>
#include <QString>

// Registers the compiled-in files; the static library's resource object is only linked in
// through this call. Outside any namespace, as Q_INIT_RESOURCE requires.
static void RegisterTesavorResources() { Q_INIT_RESOURCE(tesavor); }

namespace tesavor::platform::qt {
namespace {

void EnsureResources() {
  static const bool registered = (RegisterTesavorResources(), true);
  (void)registered;
}

struct ImageFiles {
  ImageId Image;
  const char* Single;  // at one device pixel per layout pixel
  const char* Double;  // at two
};
constexpr ImageFiles kImages[] = {
    {ImageId::CapacitorDrawing, ":/tesavor/capacitor.gif", ":/tesavor/capacitor@2x.png"},
    {ImageId::AppIcon, ":/tesavor/icon-32.png", ":/tesavor/icon-64.png"},
};

struct IconFile {
  int Size;
  const char* File;
};
constexpr IconFile kIconFiles[] = {{16, ":/tesavor/icon-16.png"},
                                   {32, ":/tesavor/icon-32.png"},
                                   {48, ":/tesavor/icon-48.png"},
                                   {64, ":/tesavor/icon-64.png"}};

// Decodes a compiled-in file by the format its name gives. Without format detection Qt asks
// only the one decoder for that format, instead of loading every image plugin installed.
QPixmap Decode(const char* file) {
  const QString name = QString::fromLatin1(file);
  QImageReader reader(name, name.section(u'.', -1).toLatin1());
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace

QPixmap LoadImage(ImageId image, qreal devicePixelRatio) {
  EnsureResources();
  for (const auto& files : kImages) {
    if (files.Image != image) continue;
    if (devicePixelRatio > 1.0) {
      QPixmap pixmap = Decode(files.Double);
      pixmap.setDevicePixelRatio(2.0);
      return pixmap;
    }
    return Decode(files.Single);
  }
  return {};
}

QIcon WindowIcon() {
  EnsureResources();
  QIcon icon;
  for (const auto& file : kIconFiles)
    icon.addPixmap(Decode(file.File));
  return icon;
}

}  // namespace tesavor::platform::qt
