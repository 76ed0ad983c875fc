// A control's own widget: taken into its parent, its font and colour, painted at once.
#include <QPalette>
#include <QWidget>

#include "backend.h"
#include "form_window.h"
#include "native_controls.h"
#include "qt_bridge.h"

namespace forms::detail {

bool CanTakeFocus(const NativeWidget* widget) { return widget->focusPolicy() != Qt::NoFocus; }

void TakeIntoParent(NativeWidget* widget, NativeWidget* parent) {
  if (widget->parentWidget() != parent) widget->setParent(parent);
}

void ApplyNativeFont(NativeWidget* widget, const TFont& font, FontSource source, int stretch) {
  // Qt passes a parent's font and colours down by itself: a widget that shows its parent's
  // takes only its stretch, and a default font leaves the parent's face in force.
  const bool own = source == FontSource::Own;
  QFont face = own ? ToQFont(font, CurrentScaleFactor()) : QFont();
  if (stretch != kDesignedStretch) face.setStretch(stretch);
  widget->setFont(face);
  if (!own) return;
  const QColor colour = ToQColor(font.Color);
  QPalette palette = widget->palette();
  // The disabled group keeps the style's grey, so a disabled control still looks disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(group, role, colour);
    }
  }
  widget->setPalette(palette);
}

void PaintNow(NativeWidget* widget) {
  // Before a Sleep the signal must be on the screen: no waiting for the next frame.
  if (auto* window = dynamic_cast<FormWindow*>(widget->window())) {
    window->PaintAtOnce([widget] { widget->repaint(); });
  } else {
    widget->repaint();
  }
}

}  // namespace forms::detail
