#include "control.h"

#include <algorithm>
#include <climits>

#include "application.h"
#include "form.h"
#include "gdi_cache.h"
#include "layer_windows.h"
#include "wide_text.h"

namespace forms {

TControl::TControl(TWinControl* parent, QWidget* widget, bool tab_stop)
    : TComponent(parent), parent_(parent), widget_(widget) {
  focusable_ = true;
  tab_stop_ = tab_stop;
  if (parent_ != nullptr) {
    SetParent(widget_->Handle(), parent_->Widget()->Handle());
    parent_->AddChild(this);
    ApplyWidgetFont();
    ShowWindow(widget_->Handle(), SW_SHOWNA);
  }
  ApplyTabStop();
}

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
  focusable_ = true;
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
  MoveWindow(widget_->Handle(), detail::ScaleToScreen(left_), detail::ScaleToScreen(top_),
             detail::ScaleToScreen(width_), detail::ScaleToScreen(height_), TRUE);
}

void TControl::ParentResized(int, int) {}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  widget_->ownEnabled = enabled;
  detail::RefreshEnabled(widget_->Handle());
}

bool TControl::Visible() const {
  return (GetWindowLongPtrW(widget_->Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetVisible(bool visible) {
  ShowWindow(widget_->Handle(), visible ? SW_SHOWNA : SW_HIDE);
}

QWidget* TControl::FocusTarget() const { return widget_; }

void TControl::SetFocus() {
  if (QWidget* target = FocusTarget()) detail::FocusWindow(target->Handle());
}

bool TControl::Focused() const {
  const TApplication* application = Application();
  if (application == nullptr || application->ActiveForm() == nullptr) return false;
  HWND form = application->ActiveForm()->Widget()->Handle();
  HWND own = widget_->Handle();
  if (detail::FormOf(own) != form) return false;
  HWND focus = detail::FocusOfForm(form);
  if (focus == nullptr) return false;
  if (focus == own) return true;
  // The inner windows of a control (an edit field, radio buttons) count as the control; the
  // controls inside a container do not count as the container.
  const auto* container = dynamic_cast<const TWinControl*>(this);
  return (container == nullptr || container->children_.empty()) && IsChild(own, focus);
}

void TControl::SetTabOrder(int order) { tab_order_ = order; }

void TControl::SetTabStop(bool tab_stop) {
  tab_stop_ = tab_stop;
  ApplyTabStop();
}

void TControl::ApplyTabStop() {
  HWND window = widget_->Handle();
  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  style = tab_stop_ ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
  SetWindowLongPtrW(window, GWL_STYLE, style);
}

void TControl::AppendFocusWidgets(std::vector<QWidget*>& chain) const {
  if (focusable_) chain.push_back(widget_);
}

void TControl::SetHint(std::string_view hint) {
  hint_ = std::string(hint);
  detail::SetToolTip(widget_->Handle(), detail::Widen(hint_));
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
  ApplyWidgetFont();
  widget_->textColour = detail::ToColorRef(Font().Color);
  InvalidateRect(widget_->Handle(), nullptr, TRUE);
}

void TControl::SetFontStretch(int percent) {
  if (percent == font_stretch_) return;
  font_stretch_ = percent;
  ApplyWidgetFont();
}

void TControl::ApplyWidgetFont() {
  widget_->font = detail::FontFor(Font(), detail::CurrentDpi(), font_stretch_);
  SendMessageW(widget_->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(widget_->font), TRUE);
  for (const auto& part : widget_->parts) {
    SendMessageW(part->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(widget_->font), TRUE);
  }
}

void TControl::Repaint() {
  RedrawWindow(widget_->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

TWinControl::TWinControl(TWinControl* parent, QWidget* widget, bool tab_stop)
    : TControl(parent, widget, tab_stop) {}

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}

TWinControl::~TWinControl() {
  // The children go first, while the window they live in still exists.
  DestroyComponents();
}

void TWinControl::ApplyFont() {
  TControl::ApplyFont();
  // Windows do not pass their font on: children without a font of their own take it here.
  for (TControl* child : children_) {
    if (!child->own_font_) child->ApplyFont();
  }
}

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
  // The keyboard asks the form for its tab stops each time: which controls can take the focus
  // now, and which button of a radio group, changes while the form is shown.
  widget_->tabStops = [this] {
    std::vector<TControl*> controls;
    CollectTabChain(controls);
    std::vector<HWND> stops;
    for (const TControl* control : controls) {
      const QWidget* target = control->FocusTarget();
      if (!control->TabStop() || target == nullptr) continue;
      HWND window = target->Handle();
      if (IsWindowEnabled(window) && IsWindowVisible(window)) stops.push_back(window);
    }
    return stops;
  };
}

TControl* TWinControl::FirstTabStop() const {
  std::vector<TControl*> controls;
  CollectTabChain(controls);
  for (TControl* control : controls) {
    const QWidget* target = control->FocusTarget();
    if (!control->TabStop() || target == nullptr) continue;
    HWND window = target->Handle();
    const bool shown = (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
    if (IsWindowEnabled(window) && shown) return control;
  }
  return nullptr;
}

}  // namespace forms
