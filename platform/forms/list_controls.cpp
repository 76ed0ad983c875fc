// The radio group's rules that hold on every backend, over the backend's native buttons.
#include "list_controls.h"

#include <algorithm>

#include "backend.h"
#include "list_rules.h"
#include "native_controls.h"

namespace forms {
namespace {

constexpr int kButtonIndent = 4;  // left margin of a column's buttons, in screen pixels

}  // namespace

TRadioGroup::TRadioGroup(TWinControl* parent)
    : TWinControl(parent, detail::CreateRadioGroup(parent != nullptr ? parent->Widget() : nullptr),
                  true) {
  detail::SetRadioHandlers(Widget(), detail::RadioHandlers{
                                         .onClicked = [this](int item) { SetItemIndex(item); },
                                         .onArrow = [this](bool forward) { MoveByArrow(forward); },
                                         .onResized = [this] { ArrangeButtons(); },
                                     });
}

std::string TRadioGroup::Caption() const { return detail::NativeText(Widget()); }

void TRadioGroup::SetCaption(std::string_view caption) {
  detail::AssignNativeText(Widget(), caption);
  ArrangeButtons();  // the caption's height decides where the items begin
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
  const int previous = ItemIndex();
  items_ = items;
  itemHints_.assign(items_.size(), std::string());
  RebuildButtons();
  // A selection past the new end moves to the last entry.
  SetItemIndex(std::min(previous, static_cast<int>(items_.size()) - 1));
}

void TRadioGroup::RebuildButtons() {
  detail::MakeRadioButtons(Widget(), items_);
  itemIndex_ = detail::kNoItem;  // new buttons start unchecked
  ApplyTabStop();
  ArrangeButtons();
}

void TRadioGroup::SetItemIndex(int index) {
  itemIndex_ = detail::ClampRadioIndex(index, static_cast<int>(items_.size()));
  detail::ShowRadioChecked(Widget(), itemIndex_);
  ApplyTabStop();  // Tab lands on the checked item
}

detail::NativeWidget* TRadioGroup::ItemWidget(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
  return detail::RadioButton(Widget(), index);
}

void TRadioGroup::ApplyTabStop() {
  // The group is one tab stop: only the item that Tab lands on is a stop of its own.
  const int count = static_cast<int>(items_.size());
  const int target = detail::RadioTabTarget(itemIndex_, count);
  for (int i = 0; i < count; ++i) {
    if (detail::NativeWidget* button = ItemWidget(i)) {
      detail::SetTabStop(button, TabStop() && i == target);
    }
  }
}

void TRadioGroup::SetColumns(int columns) {
  columns_ = std::max(1, columns);
  ArrangeButtons();
}

void TRadioGroup::MoveByArrow(bool forward) {
  const int count = static_cast<int>(items_.size());
  int current = detail::kNoItem;
  for (int i = 0; i < count; ++i) {
    if (detail::HoldsFocus(ItemWidget(i))) current = i;
  }
  const int next = detail::NextRadioItemTakingInput(
      current, count, forward, [this](int item) { return detail::TakesInput(ItemWidget(item)); });
  if (next == detail::kNoItem) return;
  // As on the platform, the item the arrow moves to is checked as well as focused.
  detail::FocusWidget(ItemWidget(next));
  SetItemIndex(next);
}

void TRadioGroup::ApplyGeometry() {
  TWinControl::ApplyGeometry();
  ArrangeButtons();
}

void TRadioGroup::SetItemHint(int index, std::string_view hint) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  itemHints_[static_cast<std::size_t>(index)] = std::string(hint);
  detail::SetHintText(ItemWidget(index), hint);
}

void TRadioGroup::ArrangeButtons() {
  // Buttons fill the columns one after another, top to bottom, in equal cells.
  const int count = static_cast<int>(items_.size());
  if (count == 0 || ItemWidget(count - 1) == nullptr) return;
  const int rows = (count + columns_ - 1) / columns_;
  const detail::ItemArea area = detail::RadioItemArea(Widget());
  const int cellWidth = area.Width / columns_;
  const int cellHeight = std::max(1, area.Height / rows);
  for (int i = 0; i < count; ++i) {
    const int column = i / rows;
    const int row = i % rows;
    detail::SetGeometry(ItemWidget(i), area.Left + column * cellWidth + kButtonIndent,
                        area.Top + row * cellHeight, std::max(1, cellWidth - kButtonIndent),
                        cellHeight);
  }
}

detail::NativeWidget* TRadioGroup::FocusTarget() const {
  // The keyboard enters a group at its checked button, the first when none is checked.
  const int target = detail::RadioTabTarget(itemIndex_, static_cast<int>(items_.size()));
  return target >= 0 ? ItemWidget(target) : nullptr;
}

std::string TRadioGroup::ItemHint(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return {};
  return itemHints_[static_cast<std::size_t>(index)];
}

}  // namespace forms
