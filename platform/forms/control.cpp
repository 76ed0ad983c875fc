// The platform-free part of controls: bounds, fonts, the tab order.
#include "control.h"

#include <algorithm>

#include "backend.h"
#include "tab_order.h"

namespace forms {

void TControl::SetBounds(int left, int top, int width, int height) {
  const int widthChange = width - width_;
  const int heightChange = height - height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyGeometry();
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    for (TControl* child : container->children_) child->ParentResized(widthChange, heightChange);
  }
}

void TControl::ParentResized(int, int) {}

void TControl::SetTabOrder(int order) { tabOrder_ = order; }

void TControl::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  ApplyTabStop();
}

TFont TControl::Font() const {
  if (ownFont_) return *ownFont_;
  if (parent_ != nullptr) return parent_->Font();
  return TFont{};
}

void TControl::SetFont(const TFont& font) {
  ownFont_ = font;
  ApplyFont();
}

void TControl::SetFontStretch(int percent) {
  if (percent == fontStretch_) return;
  fontStretch_ = percent;
  ApplyWidgetFont();
}

TWinControl::TWinControl(TWinControl* parent, detail::NativeWidget* widget, bool tabStop)
    : TControl(parent, widget, tabStop) {}

TWinControl::TWinControl(TComponent* owner, detail::NativeWidget* widget)
    : TControl(owner, widget) {}

TWinControl::~TWinControl() {
  // The children go first, while the widget they live in still exists.
  DestroyComponents();
}

void TWinControl::ApplyFont() { TControl::ApplyFont(); }

void TWinControl::AddChild(TControl* child) { children_.push_back(child); }

void TWinControl::RemoveChild(TControl* child) { std::erase(children_, child); }

std::vector<TControl*> TWinControl::ChildrenInTabOrder() const {
  return detail::InTabOrder(children_);
}

void TWinControl::CollectTabChain(std::vector<TControl*>& chain) const {
  for (TControl* child : ChildrenInTabOrder()) {
    chain.push_back(child);
    if (const auto* container = dynamic_cast<const TWinControl*>(child)) {
      container->CollectTabChain(chain);
    }
  }
}

TControl* TWinControl::FirstTabStop() const {
  std::vector<TControl*> controls;
  CollectTabChain(controls);
  for (TControl* control : controls) {
    const detail::NativeWidget* target = control->FocusTarget();
    if (control->TabStop() && detail::TakesInput(target) && detail::ShownIn(target, Widget()) &&
        detail::TakesTabFocus(target)) {
      return control;
    }
  }
  return nullptr;
}

}  // namespace forms
