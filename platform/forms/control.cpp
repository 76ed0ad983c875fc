// The platform-free part of controls: bounds, fonts, the tab order.
#include "control.h"

#include <algorithm>

#include "application.h"
#include "backend.h"
#include "form.h"
#include "geometry.h"
#include "native_controls.h"
#include "tab_order.h"

namespace forms {
namespace {

// Reads the factor on each call, which is 1 until the application object exists. At a factor of
// 0.8, 100 design pixels become 80 on the screen.
int ScaleToScreen(int designPixels) {
  return detail::ScalePixels(designPixels, detail::CurrentScaleFactor());
}

}  // namespace

// The widget joins its native parent before it gets a font and is shown, so it first appears in
// its place and with the inherited font. The ApplyTabStop call here runs TControl's own version
// even for a derived class, because the derived part is not constructed yet.
TControl::TControl(TWinControl* parent, detail::NativeWidget* widget, bool tabStop)
    : TComponent(parent),
      parent_(parent),
      widget_(widget),
      tabStop_(tabStop),
      focusable_(detail::CanTakeFocus(widget)) {
  if (parent_ != nullptr) {
    detail::TakeIntoParent(widget_, parent_->Widget());
    parent_->AddChild(this);
    ApplyWidgetFont();
    detail::SetShown(widget_, true);
  }
  ApplyTabStop();
}

TControl::TControl(TComponent* owner, detail::NativeWidget* widget)
    : TComponent(owner), widget_(widget), focusable_(detail::CanTakeFocus(widget)) {}

// Leaves the parent's child list before the widget goes, so the parent's walks over its children
// never reach a destroyed control.
TControl::~TControl() {
  if (parent_ != nullptr) parent_->RemoveChild(this);
  detail::DestroyWidget(widget_);
}

void TControl::ApplyGeometry() {
  detail::SetGeometry(widget_, ScaleToScreen(left_), ScaleToScreen(top_), ScaleToScreen(width_),
                      ScaleToScreen(height_));
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  const TWinControl* form = Form();
  // Asked before the widget is disabled, since disabling it may already move the focus. A form has
  // no form above it, so disabling one moves no focus here.
  const bool hadFocus =
      !enabled && form != nullptr &&
      detail::FocusPlaceOf(widget_, form->Widget()) != detail::FocusPlace::Elsewhere;
  detail::SetOwnEnabled(widget_, enabled);
  if (!hadFocus) return;
  // The focus goes on as Tab would take it: the window system would leave it on the disabled
  // control, or choose by an order of its own.
  const auto holdsThis = [this](const detail::NativeWidget* widget) {
    // The containers around this control match too, but they stand earlier in the tab chain and
    // NextTabStop keeps the last match, so the search starts from this control.
    for (const TControl* control = this; control != nullptr; control = control->parent_) {
      if (control->widget_ == widget) return true;
    }
    return false;
  };
  if (const TControl* next = form->NextTabStop(holdsThis, false)) {
    detail::FocusWidget(next->FocusTarget());
  }
}

const TWinControl* TControl::Form() const {
  if (parent_ == nullptr) return nullptr;
  const TWinControl* form = parent_;
  while (form->parent_ != nullptr) form = form->parent_;
  return form;
}

bool TControl::Visible() const { return detail::ShownFlag(widget_); }

void TControl::SetVisible(bool visible) { detail::SetShown(widget_, visible); }

detail::NativeWidget* TControl::FocusTarget() const { return widget_; }

void TControl::SetFocus() { detail::FocusWidget(FocusTarget()); }

// The answer depends on the active form, so it is false while no form is active, whatever the
// native focus is.
bool TControl::Focused() const {
  const TApplication* application = Application();
  if (application == nullptr || application->ActiveForm() == nullptr) return false;
  switch (detail::FocusPlaceOf(widget_, application->ActiveForm()->Widget())) {
    case detail::FocusPlace::Self:
      return true;
    case detail::FocusPlace::Inside: {
      // The inner widgets of a control (an edit field, radio buttons) count as the control;
      // the controls inside a container do not count as the container.
      const auto* container = dynamic_cast<const TWinControl*>(this);
      // A container without child controls, such as one built from inner native widgets, counts
      // focus inside it as its own.
      return container == nullptr || container->children_.empty();
    }
    case detail::FocusPlace::Elsewhere:
      break;
  }
  return false;
}

void TControl::ApplyTabStop() {
  // The flag is kept in tabStop_ even for a widget that cannot take the focus; the widget itself
  // is then left alone.
  if (focusable_) detail::SetTabStop(widget_, tabStop_);
}

void TControl::SetHint(std::string_view hint) {
  hint_ = std::string(hint);
  detail::SetHintText(widget_, hint_);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // The differences are taken before the fields are overwritten. Going from 200 to 260 wide tells
  // the children 60; the first call starts from 0, so it reports the whole size.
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

// Climbs the parents until one has a font of its own; with none up to the form, the default TFont
// is the result.
TFont TControl::Font() const {
  if (ownFont_) return *ownFont_;
  if (parent_ != nullptr) return parent_->Font();
  return TFont{};
}

void TControl::SetFont(const TFont& font) {
  ownFont_ = font;
  ApplyFont();
}

void TControl::ApplyFont() { ApplyWidgetFont(); }

void TControl::ApplyWidgetFont() {
  detail::ApplyNativeFont(widget_, Font(),
                          ownFont_ ? detail::FontSource::Own : detail::FontSource::Parent,
                          fontStretch_);
}

void TControl::Repaint() { detail::PaintNow(widget_); }

bool TControl::FormAwaitsFirstShowing() const {
  const TWinControl* form = Form();
  return form != nullptr && form->AwaitsFirstShowing();
}

void TControl::LayOutDeferred() {}

void TControl::SetFontStretch(int percent) {
  if (percent == fontStretch_) return;
  fontStretch_ = percent;
  ApplyWidgetFont();
}

TWinControl::TWinControl(TWinControl* parent, detail::NativeWidget* widget, bool tabStop)
    : TControl(parent, widget, tabStop) {}

TWinControl::TWinControl(TComponent* owner, detail::NativeWidget* widget)
    : TControl(owner, widget) {}

// Each child's destructor calls RemoveChild on this object, which works here because children_ is
// destroyed only after this body ends.
TWinControl::~TWinControl() {
  // The children go first, while the widget they live in still exists.
  DestroyComponents();
}

void TWinControl::ApplyFont() {
  TControl::ApplyFont();
  // Children without a font of their own show this one.
  for (TControl* child : children_) {
    // A child with its own font ends the walk for its branch, since whatever inherits below it
    // takes that font and not this one.
    if (!child->ownFont_) child->ApplyFont();
  }
}

void TWinControl::LayOutDeferred() {
  for (TControl* child : children_) child->LayOutDeferred();
}

void TWinControl::AddChild(TControl* child) { children_.push_back(child); }

void TWinControl::RemoveChild(TControl* child) { std::erase(children_, child); }

std::vector<TControl*> TWinControl::ChildrenInTabOrder() const {
  return detail::InTabOrder(children_);
}

// Puts a container directly before its contents. A panel holding two edits, followed by a button,
// gives panel, edit, edit, button.
void TWinControl::CollectTabChain(std::vector<TControl*>& chain) const {
  for (TControl* child : ChildrenInTabOrder()) {
    chain.push_back(child);
    if (const auto* container = dynamic_cast<const TWinControl*>(child)) {
      container->CollectTabChain(chain);
    }
  }
}

void TWinControl::ApplyTabOrder() {
  // The keyboard asks the form each time: which controls can take the focus, and which button
  // of a radio group is the group's, change while the form is shown.
  detail::SetNextTabStopQuery(
      Widget(),
      [this](const std::function<bool(const detail::NativeWidget*)>& holdsFrom, bool backward) {
        const TControl* next = NextTabStop(holdsFrom, backward);
        return next != nullptr ? next->FocusTarget() : nullptr;
      });
}

// Tests the focus target and not the control's own widget, as the two may differ. Visibility is
// judged within this container, so the result does not depend on the window being on the screen.
bool TWinControl::TakesTabFocusNow(const TControl* control) const {
  const detail::NativeWidget* target = control->FocusTarget();
  return control->TabStop() && detail::TakesInput(target) && detail::ShownIn(target, Widget()) &&
         detail::TakesTabFocus(target);
}

TControl* TWinControl::NextTabStop(
    const std::function<bool(const detail::NativeWidget*)>& holdsFrom, bool backward) const {
  std::vector<TControl*> chain;
  CollectTabChain(chain);
  const int count = static_cast<int>(chain.size());
  // A container comes before what it holds: the last control that holds from is the nearest.
  int from = detail::kNoPosition;
  // No early exit: if a panel at 0 and its edit at 1 both hold the focus, from ends as 1 and the
  // walk goes on from the edit.
  for (int i = 0; i < count; ++i) {
    if (holdsFrom(chain[static_cast<std::size_t>(i)]->Widget())) from = i;
  }
  const int next = detail::NextTabPosition(from, count, backward, [&](int position) {
    return TakesTabFocusNow(chain[static_cast<std::size_t>(position)]);
  });
  return next != detail::kNoPosition ? chain[static_cast<std::size_t>(next)] : nullptr;
}

TControl* TWinControl::FirstTabStop() const {
  // Nothing holds the focus for this predicate, so from stays kNoPosition and the search has no
  // starting control.
  return NextTabStop([](const detail::NativeWidget*) { return false; }, false);
}

}  // namespace forms
