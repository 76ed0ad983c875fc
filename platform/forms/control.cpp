#include "control.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "application.h"
#include "form.h"
#include "qt_bridge.h"

namespace forms {
namespace {

double CurrentScaleFactor() {
  const TApplication* application = Application();
  return application != nullptr ? application->ScaleFactor() : 1.0;
}

int ScaleToScreen(int design_pixels) {
  return detail::ScalePixels(design_pixels, CurrentScaleFactor());
}

}  // namespace

TControl::TControl(TWinControl* parent, QWidget* widget, bool tab_stop)
    : TComponent(parent), parent_(parent), widget_(widget) {
  focusable_ = widget_->focusPolicy() != Qt::NoFocus;
  tab_stop_ = tab_stop;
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

void TControl::SetBounds(int left, int top, int width, int height) {
  const int width_change = width - width_;
  const int height_change = height - height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyGeometry();
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    for (TControl* child : container->children_) child->ParentResized(width_change, height_change);
  }
}

void TControl::ApplyGeometry() {
  widget_->setGeometry(ScaleToScreen(left_), ScaleToScreen(top_), ScaleToScreen(width_),
                       ScaleToScreen(height_));
}

void TControl::ParentResized(int, int) {}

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

void TControl::SetTabOrder(int order) { tab_order_ = order; }

void TControl::SetTabStop(bool tab_stop) {
  tab_stop_ = tab_stop;
  ApplyTabStop();
}

void TControl::ApplyTabStop() {
  // A control that is no tab stop still takes the focus by click or SetFocus.
  if (focusable_) widget_->setFocusPolicy(tab_stop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

void TControl::AppendFocusWidgets(std::vector<QWidget*>& chain) const {
  if (widget_->focusPolicy() != Qt::NoFocus) chain.push_back(widget_);
}

void TControl::SetHint(std::string_view hint) {
  hint_ = std::string(hint);
  widget_->setToolTip(detail::ToQString(hint_));
}

TFont TControl::Font() const {
  if (own_font_) return *own_font_;
  if (parent_ != nullptr) return parent_->Font();
  return TFont{};
}

void TControl::SetFont(const TFont& font) {
  own_font_ = font;
  ApplyFont();
}

void TControl::ApplyFont() {
  if (!own_font_) return;
  ApplyWidgetFont();
  const QColor color = detail::ToQColor(own_font_->Color);
  QPalette palette = widget_->palette();
  // The disabled group keeps the style's grey, so a disabled control still looks disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(group, role, color);
    }
  }
  widget_->setPalette(palette);
}

void TControl::SetFontStretch(int percent) {
  if (percent == font_stretch_) return;
  font_stretch_ = percent;
  ApplyWidgetFont();
}

void TControl::ApplyWidgetFont() {
  // Without an own font only the stretch is the widget's own; everything else still comes
  // from the parent, and a default font leaves the parent's wholly in force.
  QFont font = own_font_ ? detail::ToQFont(*own_font_, CurrentScaleFactor()) : QFont();
  if (font_stretch_ != detail::kDesignedStretch) font.setStretch(font_stretch_);
  widget_->setFont(font);
}

void TControl::Repaint() { widget_->repaint(); }

TWinControl::TWinControl(TWinControl* parent, QWidget* widget, bool tab_stop)
    : TControl(parent, widget, tab_stop) {}

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}

TWinControl::~TWinControl() {
  // The children go first, while the widget they live in still exists.
  DestroyComponents();
}

void TWinControl::ApplyFont() { TControl::ApplyFont(); }

void TWinControl::AddChild(TControl* child) { children_.push_back(child); }

void TWinControl::RemoveChild(TControl* child) { std::erase(children_, child); }

std::vector<TControl*> TWinControl::ChildrenInTabOrder() const {
  std::vector<TControl*> ordered = children_;
  // Controls without a tab order keep their creation order, after the ordered ones.
  std::stable_sort(ordered.begin(), ordered.end(), [](const TControl* a, const TControl* b) {
    const int order_a = a->tab_order_ < 0 ? INT_MAX : a->tab_order_;
    const int order_b = b->tab_order_ < 0 ? INT_MAX : b->tab_order_;
    return order_a < order_b;
  });
  return ordered;
}

void TWinControl::CollectTabChain(std::vector<TControl*>& chain) const {
  for (TControl* child : ChildrenInTabOrder()) {
    chain.push_back(child);
    if (const auto* container = dynamic_cast<const TWinControl*>(child)) {
      container->CollectTabChain(chain);
    }
  }
}

void TWinControl::ApplyTabOrder() {
  std::vector<TControl*> controls;
  CollectTabChain(controls);
  std::vector<QWidget*> chain;
  for (const TControl* control : controls) control->AppendFocusWidgets(chain);
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

TControl* TWinControl::FirstTabStop() const {
  std::vector<TControl*> controls;
  CollectTabChain(controls);
  for (TControl* control : controls) {
    const QWidget* target = control->FocusTarget();
    if (control->TabStop() && target != nullptr && target->isEnabled() &&
        target->isVisibleTo(Widget()) && (target->focusPolicy() & Qt::TabFocus) != 0) {
      return control;
    }
  }
  return nullptr;
}

}  // namespace forms
