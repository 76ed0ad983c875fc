// Radio groups over a QGroupBox of QRadioButtons.
#include <QButtonGroup>
#include <algorithm>

#include "list_controls.h"
#include "list_rules.h"
#include "native_controls.h"
#include "qt_bridge.h"
#include "widgets.h"

namespace forms {
namespace {

detail::RadioGroupWidget* AsGroup(QWidget* widget) {
  return static_cast<detail::RadioGroupWidget*>(widget);
}

// Finds the button group as a child object of the group box, where the constructor puts it; no
// member holds it.
QButtonGroup* ButtonGroupOf(QWidget* widget) { return widget->findChild<QButtonGroup*>(); }

}  // namespace

TRadioGroup::TRadioGroup(TWinControl* parent)
    : TWinControl(parent, new detail::RadioGroupWidget, true) {
  auto* group = AsGroup(Widget());
  auto* buttons = new QButtonGroup(group);
  buttons->setExclusive(true);
  // Tab lands on the checked item, so the tab stop moves with the check.
  QObject::connect(buttons, &QButtonGroup::idToggled, group, [this] { ApplyTabStop(); });
  group->onResized = [this] { ArrangeButtons(); };
}

// Gives -1 while no button is checked.
int TRadioGroup::ItemIndex() const { return ButtonGroupOf(Widget())->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  // From here on a negative index means that no item is checked; any other must have a button, as
  // the lookup below is not tested for null.
  index = detail::ClampRadioIndex(index, static_cast<int>(items_.size()));
  QButtonGroup* buttons = ButtonGroupOf(Widget());
  if (index < 0) {
    // An exclusive group never unchecks its last button by itself.
    buttons->setExclusive(false);
    for (QAbstractButton* button : buttons->buttons()) button->setChecked(false);
    // Exclusive again before returning, or later clicks could leave several buttons checked.
    buttons->setExclusive(true);
  } else {
    buttons->button(index)->setChecked(true);
  }
}

detail::NativeWidget* TRadioGroup::ItemWidget(int index) const {
  return ButtonGroupOf(Widget())->button(index);
}

void TRadioGroup::ApplyTabStop() {
  // The group is one tab stop: only the item that Tab lands on takes the focus by Tab.
  QButtonGroup* buttons = ButtonGroupOf(Widget());
  const int target = detail::RadioTabTarget(ItemIndex(), static_cast<int>(items_.size()));
  for (QAbstractButton* button : buttons->buttons()) {
    const bool stop = TabStop() && buttons->id(button) == target;
    // StrongFocus accepts Tab and clicks, ClickFocus only clicks, so the other items can still be
    // reached with the mouse.
    button->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

// Replaces every button, so pointers from ItemWidget become invalid and no item is checked
// afterwards.
void TRadioGroup::RebuildButtons() {
  auto* group = AsGroup(Widget());
  QButtonGroup* buttons = ButtonGroupOf(group);
  // buttons() returns a list of its own, so removing from the group does not disturb the loop.
  for (QAbstractButton* button : buttons->buttons()) {
    buttons->removeButton(button);
    delete button;
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto* button = new detail::RadioItemWidget(detail::ToQString(items_[i]), group);
    button->onArrow = [this](bool forward) { MoveByArrow(forward); };
    // The id is the item's index; checkedId() and button(index) elsewhere rely on that.
    buttons->addButton(button, static_cast<int>(i));
    // A child added to a parent that is already visible stays hidden until it is shown.
    button->show();
  }
  // New buttons have toggled nothing yet, so the tab stop is set here directly.
  ApplyTabStop();
  ArrangeButtons();
}

namespace detail {

ItemArea RadioItemArea(const NativeWidget* group) {
  const QRect area = group->contentsRect();
  return ItemArea{area.left(), area.top(), area.width(), area.height()};
}

}  // namespace detail
}  // namespace forms
