// Controls over QWidgets: geometry, flags, focus, fonts.
#include "control.h"

#include <QWidget>

#include "application.h"
#include "backend.h"
#include "form.h"
#include "form_window.h"
#include "geometry.h"
#include "qt_bridge.h"

namespace forms {
namespace {

int ScaleToScreen(int designPixels) {
  return detail::ScalePixels(designPixels, detail::CurrentScaleFactor());
}

}  // namespace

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

TControl::~TControl() {
  if (parent_ != nullptr) parent_->RemoveChild(this);
  delete widget_;
}

void TControl::ApplyGeometry() {
  widget_->setGeometry(ScaleToScreen(left_), ScaleToScreen(top_), ScaleToScreen(width_),
                       ScaleToScreen(height_));
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  widget_->setEnabled(enabled);
}

bool TControl::Visible() const { return !widget_->isHidden(); }

void TControl::SetVisible(bool visible) { widget_->setVisible(visible); }

QWidget* TControl::FocusTarget() const { return widget_; }

void TControl::SetFocus() {
  if (QWidget* target = FocusTarget()) target->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const {
  const TApplication* application = Application();
  if (application == nullptr || application->ActiveForm() == nullptr) return false;
  QWidget* window = application->ActiveForm()->Widget();
  if (widget_->window() != window) return false;
  QWidget* focus = window->focusWidget();
  if (focus == nullptr) return false;
  if (focus == widget_) return true;
  // The inner widgets of a control (an edit field, radio buttons) count as the control; the
  // controls inside a container do not count as the container.
  const auto* container = dynamic_cast<const TWinControl*>(this);
  return (container == nullptr || container->children_.empty()) && widget_->isAncestorOf(focus);
}

void TControl::ApplyTabStop() {
  // A control that is no tab stop still takes the focus by click or SetFocus.
  if (focusable_) widget_->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

void TControl::AppendFocusWidgets(std::vector<QWidget*>& chain) const {
  if (widget_->focusPolicy() != Qt::NoFocus) chain.push_back(widget_);
}

void TControl::SetHint(std::string_view hint) {
  hint_ = std::string(hint);
  widget_->setToolTip(detail::ToQString(hint_));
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
