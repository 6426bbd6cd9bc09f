// Twips and points turned into Qt's device-independent pixels, and the fonts built from them.
#include "units.h"

#include <cmath>

#include <QString>

#include "convert.h"

namespace tesavor::platform::qt {
namespace {

constexpr double kPixelsPerInch = 96;
constexpr double kTwipsPerInch = 1440;
constexpr double kPointsPerInch = 72;

int PointsToPixels(double points) {
  return static_cast<int>(std::lround(points * kPixelsPerInch / kPointsPerInch));
}

// Faces of the original design that Linux lacks, and what stands in for them.
struct FaceSubstitute {
  std::u16string_view Design;
  const char* Local;
};
constexpr FaceSubstitute kSubstitutes[] = {
    {u"MS Sans Serif", "Liberation Sans"},
};

QString LocalFace(std::u16string_view face) {
  for (const auto& substitute : kSubstitutes)
    if (substitute.Design == face) return QString::fromLatin1(substitute.Local);
  return ToQString(face);
}

}  // namespace

int ToPixels(int twips) {
  return static_cast<int>(std::lround(twips * kPixelsPerInch / kTwipsPerInch));
}

QPoint ToPixels(TwipPoint point) { return {ToPixels(point.X), ToPixels(point.Y)}; }

QSize ToPixels(TwipSize size) { return {ToPixels(size.Width), ToPixels(size.Height)}; }

QRect ToPixels(TwipRect rect) {
  return {ToPixels(rect.Left), ToPixels(rect.Top), ToPixels(rect.Width), ToPixels(rect.Height)};
}

QFont ToFont(const FontSettings& settings) {
  QFont font(LocalFace(settings.Face));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(PointsToPixels(settings.Points));
  font.setBold(settings.Bold);
  return font;
}

QFont DefaultFont() { return ToFont(kWindowDefaultFont); }

}  // namespace tesavor::platform::qt
