// A control's own widget: taken into its parent, its font and colour, painted at once.
#include <QPalette>
#include <QWidget>

#include "backend.h"
#include "form_window.h"
#include "native_controls.h"
#include "qt_bridge.h"

namespace forms::detail {

bool CanTakeFocus(const NativeWidget* widget) { return widget->focusPolicy() != Qt::NoFocus; }

void TakeIntoParent(NativeWidget* widget, NativeWidget* parent) { widget->setParent(parent); }

void ApplyNativeFont(NativeWidget* widget, const std::optional<TFont>& font, int stretch) {
  // A default QFont leaves the face that Qt passes down from the parent in force.
  QFont face = font ? ToQFont(*font, CurrentScaleFactor()) : QFont();
  if (stretch != kDesignedStretch) face.setStretch(stretch);
  widget->setFont(face);
  if (!font) return;
  const QColor colour = ToQColor(font->Color);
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
