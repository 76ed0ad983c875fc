/*
 * Swallows input events on their way to blocked form windows and lets everything else, such as
 * painting and timers, through. Each FormWindow carries its own block count, which the
 * application-wide filter looks up for every input event through the widget's top-level window.
 * Calls to block and unblock must pair up, since nested blocks add.
 */
#include "input_blocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "form_window.h"
#include "native_controls.h"
#include "native_forms.h"

namespace forms::detail {
namespace {

// The application's one blocker and the number of windows it blocks now.
InputBlocker* blocker = nullptr;
// Nested blocks count too: one window blocked twice adds 2, and the filter goes only after both
// are undone.
int blockedWindows = 0;

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ToolTip:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool InputBlocked(const QWidget* widget) {
  const auto* window = dynamic_cast<const FormWindow*>(widget->window());
  return window != nullptr && window->inputBlocks > 0;
}

void BlockInput(QWidget* window) {
  auto* form = dynamic_cast<FormWindow*>(window);
  if (form == nullptr) return;
  ++form->inputBlocks;
  if (blockedWindows++ == 0) {
    blocker = new InputBlocker(qApp);
    qApp->installEventFilter(blocker);
  }
}

void UnblockInput(QWidget* window) {
  auto* form = dynamic_cast<FormWindow*>(window);
  // An unmatched call stops here, before it could take away a block that another window still
  // holds.
  if (form == nullptr || form->inputBlocks == 0) return;
  --form->inputBlocks;
  if (--blockedWindows == 0) {
    delete blocker;
    blocker = nullptr;
  }
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
  // Objects that are not widgets pass, which also makes the cast below valid.
  if (!IsInput(event->type()) || !watched->isWidgetType()) return false;
  return InputBlocked(static_cast<QWidget*>(watched));
}

}  // namespace forms::detail
