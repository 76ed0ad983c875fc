/*
 * Reads one pixel back from the screen by grabbing a 1 by 1 area of the widget's top-level window.
 */
#include "qt_screen.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace testsupport {

QColor ShownPixel(QWidget* widget, QPoint position) {
  QWidget* window = widget->window();
  const QPoint in_window = widget->mapTo(window, position);
  const QPixmap grabbed =
      window->screen()->grabWindow(window->winId(), in_window.x(), in_window.y(), 1, 1);
  // A grab that yields nothing becomes an invalid QColor, which isValid() tells apart from black.
  if (grabbed.isNull()) return {};
  return grabbed.toImage().pixelColor(0, 0);
}

}  // namespace testsupport
