// Forms' windows over top-level QWidgets: made, placed, shown, activated, their focus.
#include "native_forms.h"

#include <QPalette>
#include <QWidget>
#include <utility>

#include "form_window.h"
#include "native_controls.h"
#include "qt_bridge.h"

namespace forms::detail {

// A Qt parent would make the form a part of its owner's window: forms stay top-level.
NativeWidget* CreateFormWindow(const NativeWidget*, FormWindowEvents events) {
  return new FormWindow(std::move(events));
}

void ShowFormWindow(NativeWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

void HideFormWindow(NativeWidget* window) { window->hide(); }

void ActivateFormWindow(NativeWidget* window) { window->activateWindow(); }

// Qt keeps each window's focus widget while the window is inactive.
bool ReturnFocus(NativeWidget* window) {
  QWidget* focus = window->focusWidget();
  if (focus == nullptr) return false;
  focus->setFocus(Qt::ActiveWindowFocusReason);
  return true;
}

void SetClientAreaSize(NativeWidget* window, int width, int height) {
  window->setFixedSize(width, height);
}

void MoveWindowTo(NativeWidget* window, int left, int top) { window->move(left, top); }

void SetTitleButtons(NativeWidget* window, bool systemMenu, bool minimize, bool maximize) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  // The title bar's buttons all belong to the system menu.
  if (systemMenu) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimize) flags |= Qt::WindowMinimizeButtonHint;
    if (maximize) flags |= Qt::WindowMaximizeButtonHint;
  }
  const bool visible = window->isVisible();
  window->setWindowFlags(flags);
  if (visible) window->show();
}

void SetWindowColour(NativeWidget* window, TColor colour) {
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, ToQColor(colour));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

bool WindowShown(const NativeWidget* window) { return window->isVisible(); }

}  // namespace forms::detail
