// Radio groups: the frame, its buttons, their checked looks and what they report.
#include <utility>

#include "fake_desktop.h"
#include "native_controls.h"

namespace forms::detail {
namespace {

int RadioCount(const NativeWidget* group) {
  int count = 0;
  for (const NativeWidget* child : group->children) count += child->kind == FakeKind::RadioItem;
  return count;
}

}  // namespace

NativeWidget* CreateRadioGroup(NativeWidget* parent) {
  return fakeforms::NewWidget(FakeKind::RadioGroup, parent);
}

void SetRadioHandlers(NativeWidget* group, RadioHandlers handlers) {
  group->onItemClicked = std::move(handlers.onClicked);
  group->onArrow = std::move(handlers.onArrow);
  group->onResized = std::move(handlers.onResized);
}

void MakeRadioButtons(NativeWidget* group, const std::vector<std::string>& texts) {
  // Goes from the last button down because RadioButton finds a button by its place among those
  // still there. Of three, 2, 1 and 0 are destroyed; going up, the old button 2 would have moved
  // to place 1 after the first step.
  for (int item = RadioCount(group) - 1; item >= 0; --item) {
    fakeforms::Destroy(RadioButton(group, item));
  }
  for (int item = 0; item < static_cast<int>(texts.size()); ++item) {
    NativeWidget* button = fakeforms::NewWidget(FakeKind::RadioItem, group);
    button->text = texts[static_cast<std::size_t>(item)];
    button->shown = true;
    // A copy of the group's font as it is now; when the group has none, the button has none
    // either.
    button->font = group->font;
    // The space bar and a click report the item; the arrows go to the group.
    button->onClick = [group, item] {
      // The handler is looked up at the click, so SetRadioHandlers may be called before or after
      // the buttons are made. The number is captured by value and stays that of this button.
      if (group->onItemClicked) group->onItemClicked(item);
    };
    button->onArrow = [group](bool forward) {
      if (group->onArrow) group->onArrow(forward);
    };
  }
}

// Counts radio items alone, so other children of the group don't shift the numbers. A number out
// of range, -1 included, gives null.
NativeWidget* RadioButton(const NativeWidget* group, int item) {
  int seen = 0;
  for (NativeWidget* child : group->children) {
    if (child->kind != FakeKind::RadioItem) continue;
    if (seen++ == item) return child;
  }
  return nullptr;
}

void ShowRadioChecked(NativeWidget* group, int item) {
  int seen = 0;
  for (NativeWidget* child : group->children) {
    // The count moves on for radio items only, and at most one matches. Passing -1 unchecks them
    // all. No handler runs, so showing a check is not reported as a click.
    if (child->kind == FakeKind::RadioItem) child->checked = seen++ == item;
  }
}

}  // namespace forms::detail
