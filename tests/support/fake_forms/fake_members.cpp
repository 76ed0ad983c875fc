// The members of the public classes that each backend still defines for itself (backend.h):
// the controls' constructors, fonts and painting, the radio group's buttons, and the message
// box. Each goes once the shared part defines it; the rest of the fake is primitives only.
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "application.h"
#include "backend.h"
#include "control.h"
#include "dialogs.h"
#include "fake_desktop.h"
#include "fake_state.h"
#include "form.h"
#include "geometry.h"
#include "list_controls.h"
#include "list_rules.h"
#include "native_controls.h"

namespace forms {

// Controls.

TControl::TControl(TWinControl* parent, detail::NativeWidget* widget, bool tabStop)
    : TComponent(parent), parent_(parent), widget_(widget) {
  focusable_ = widget_->focusPolicy != detail::FocusPolicy::None;
  tabStop_ = tabStop;
  if (parent_ != nullptr) {
    fakeforms::Attach(widget_, parent_->Widget());
    parent_->AddChild(this);
    widget_->shown = true;
  }
  ApplyTabStop();
}

TControl::TControl(TComponent* owner, detail::NativeWidget* widget)
    : TComponent(owner), widget_(widget) {
  focusable_ = widget_->focusPolicy != detail::FocusPolicy::None;
}

void TControl::ApplyFont() {
  if (!ownFont_) return;
  ApplyWidgetFont();
}

void TControl::ApplyWidgetFont() {
  // Without an own font only the stretch is the widget's own; the face is the parent's.
  widget_->font = ownFont_;
  widget_->stretch = fontStretch_;
}

void TControl::Repaint() { ++widget_->paints; }

void TWinControl::ApplyTabOrder() {
  std::vector<TControl*> controls;
  CollectTabChain(controls);
  std::vector<detail::NativeWidget*> chain;
  for (const TControl* control : controls) control->AppendFocusWidgets(chain);
  fakeforms::WindowOf(Widget())->tabChain = chain;
}

// Radio groups.

TRadioGroup::TRadioGroup(TWinControl* parent)
    : TWinControl(parent, fakeforms::NewWidget(detail::FakeKind::RadioGroup, nullptr), true) {
  // Tab lands on the checked item, so the tab stop moves with the check.
  Widget()->onCheckChanged = [this] { ApplyTabStop(); };
}

int TRadioGroup::ItemIndex() const {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (const detail::NativeWidget* item = ItemWidget(i); item != nullptr && item->checked) {
      return i;
    }
  }
  return detail::kNoItem;
}

void TRadioGroup::SetItemIndex(int index) {
  index = detail::ClampRadioIndex(index, static_cast<int>(items_.size()));
  if (index >= 0) {
    fakeforms::CheckItem(ItemWidget(index));
    return;
  }
  for (detail::NativeWidget* child : Widget()->children) child->checked = false;
  ApplyTabStop();
}

detail::NativeWidget* TRadioGroup::ItemWidget(int index) const {
  int seen = 0;
  for (detail::NativeWidget* child : Widget()->children) {
    if (child->kind != detail::FakeKind::RadioItem) continue;
    if (seen++ == index) return child;
  }
  return nullptr;
}

void TRadioGroup::ApplyTabStop() {
  // The group is one tab stop: only the item that Tab lands on takes the focus by Tab.
  const int target = detail::RadioTabTarget(ItemIndex(), static_cast<int>(items_.size()));
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (detail::NativeWidget* item = ItemWidget(i)) {
      item->focusPolicy =
          TabStop() && i == target ? detail::FocusPolicy::Tab : detail::FocusPolicy::Click;
    }
  }
}

void TRadioGroup::RebuildButtons() {
  std::vector<detail::NativeWidget*> old;
  for (detail::NativeWidget* child : Widget()->children) {
    if (child->kind == detail::FakeKind::RadioItem) old.push_back(child);
  }
  for (detail::NativeWidget* item : old) fakeforms::Destroy(item);
  for (const std::string& text : items_) {
    detail::NativeWidget* item = fakeforms::NewWidget(detail::FakeKind::RadioItem, Widget());
    item->text = text;
    item->shown = true;
    item->onArrow = [this](bool forward) { MoveByArrow(forward); };
  }
  ApplyTabStop();
  ArrangeButtons();
}

void ShowMessage(std::string_view text) {
  const TApplication* application = Application();
  const TForm* owner = application != nullptr ? application->ActiveForm() : nullptr;
  fakeforms::RunMessageBox({application != nullptr ? application->Title() : std::string(),
                            std::string(text), owner != nullptr ? owner->Widget() : nullptr});
}

}  // namespace forms
