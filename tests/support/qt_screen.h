// What a window shows on the screen (the platform's copy, not a fresh rendering).
#pragma once

#include <QColor>
#include <QPoint>

class QWidget;

namespace testsupport {

// The colour of the pixel at the widget-relative position, as the screen holds it now.
QColor ShownPixel(QWidget* widget, QPoint position);

}  // namespace testsupport
