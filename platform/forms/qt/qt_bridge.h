// Conversions between the layer's types and Qt's (private to the layer).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "graphics.h"

namespace forms::detail {

// Window texts end at the first NUL byte, as the platform's window texts do.
QString ToQString(std::string_view utf8);
std::string FromQString(const QString& text);

QColor ToQColor(TColor color);

// The face, style and pixel size of a design font on this screen.
QFont ToQFont(const TFont& font, double scaleFactor);

}  // namespace forms::detail
