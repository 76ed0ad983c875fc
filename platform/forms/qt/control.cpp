// Controls over QWidgets: geometry, flags, focus, fonts.
#include "control.h"

#include <QWidget>

#include "backend.h"
#include "form_window.h"
#include "qt_bridge.h"

namespace forms {

TControl::TControl(TWinControl* parent, QWidget* widget, bool tabStop)
    : TComponent(parent), parent_(parent), widget_(widget) {
  focusable_ = widget_->focusPolicy() != Qt::NoFocus;
  tabStop_ = tabStop;
  if (parent_ != nullptr) {
    widget_->setParent(parent_->Widget());
    parent_->AddChild(this);
    widget_->show();
  }
  ApplyTabStop();
}

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
  focusable_ = widget_->focusPolicy() != Qt::NoFocus;
}

void TControl::ApplyFont() {
  if (!ownFont_) return;
  ApplyWidgetFont();
  const QColor color = detail::ToQColor(ownFont_->Color);
  QPalette palette = widget_->palette();
  // The disabled group keeps the style's grey, so a disabled control still looks disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(group, role, color);
    }
  }
  widget_->setPalette(palette);
}

void TControl::ApplyWidgetFont() {
  // Without an own font only the stretch is the widget's own; everything else still comes
  // from the parent, and a default font leaves the parent's wholly in force.
  QFont font = ownFont_ ? detail::ToQFont(*ownFont_, detail::CurrentScaleFactor()) : QFont();
  if (fontStretch_ != detail::kDesignedStretch) font.setStretch(fontStretch_);
  widget_->setFont(font);
}

void TControl::Repaint() {
  // Before a Sleep the signal must be on the screen: no waiting for the next frame.
  if (auto* window = dynamic_cast<detail::FormWindow*>(widget_->window())) {
    window->PaintAtOnce([this] { widget_->repaint(); });
  } else {
    widget_->repaint();
  }
}

void TWinControl::ApplyTabOrder() {
  std::vector<TControl*> controls;
  CollectTabChain(controls);
  std::vector<QWidget*> chain;
  for (const TControl* control : controls) control->AppendFocusWidgets(chain);
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace forms
