// The platform layer's plain values turned into Qt's: texts, control names and colours.
#pragma once

#include <string_view>

#include <QColor>
#include <QString>

#include "tesavor/platform/geometry.h"

namespace tesavor::platform::qt {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString ToObjectName(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

inline QColor ToColor(Rgb color) { return QColor(color.R, color.G, color.B); }

// The text's UTF-16 units as they are held, without a copy.
inline std::u16string_view ToView(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace tesavor::platform::qt
