/*
 * Hands a key press and its release to Qt's window system queue, aimed at the control's top-level
 * window, so nothing handles them until an event loop runs.
 */
#include "qt_queued_input.h"

#include <qpa/qwindowsysteminterface.h>

#include <QWidget>
#include <QWindow>

#include "control.h"

namespace testsupport {

void QueueKeyClick(forms::TControl* control, Qt::Key key) {
  // windowHandle() is null until the native window exists, so the form has to be shown first.
  QWindow* window = control->Widget()->window()->windowHandle();
  using Delivery = QWindowSystemInterface::AsynchronousDelivery;
  QWindowSystemInterface::handleKeyEvent<Delivery>(window, QEvent::KeyPress, key, Qt::NoModifier);
  QWindowSystemInterface::handleKeyEvent<Delivery>(window, QEvent::KeyRelease, key, Qt::NoModifier);
}

}  // namespace testsupport
