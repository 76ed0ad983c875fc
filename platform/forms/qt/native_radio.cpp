// Radio groups over a QGroupBox of QRadioButtons in one exclusive QButtonGroup.
#include <QButtonGroup>
#include <utility>

#include "native_controls.h"
#include "qt_bridge.h"
#include "typed_child.h"
#include "widgets.h"

namespace forms::detail {
namespace {

// The group's buttons, with the handler their arrow keys go to.
class RadioButtons : public QButtonGroup {
 public:
  using QButtonGroup::QButtonGroup;
  std::function<void(bool forward)> onArrow;
};

RadioButtons* ButtonsOf(const NativeWidget* group) { return TypedChild<RadioButtons>(group); }

}  // namespace

NativeWidget* CreateRadioGroup(NativeWidget* parent) {
  auto* group = new RadioGroupWidget(parent);
  group->resize(0, 0);  // as empty as the control's bounds until they are given
  auto* buttons = new RadioButtons(group);
  buttons->setExclusive(true);
  return group;
}

void SetRadioHandlers(NativeWidget* group, RadioHandlers handlers) {
  RadioButtons* buttons = ButtonsOf(group);
  buttons->onArrow = std::move(handlers.onArrow);
  QObject::connect(buttons, &QButtonGroup::idClicked, group,
                   [onClicked = std::move(handlers.onClicked)](int item) { onClicked(item); });
  static_cast<RadioGroupWidget*>(group)->onResized = std::move(handlers.onResized);
}

void MakeRadioButtons(NativeWidget* group, const std::vector<std::string>& texts) {
  RadioButtons* buttons = ButtonsOf(group);
  for (QAbstractButton* button : buttons->buttons()) {
    buttons->removeButton(button);
    delete button;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto* button = new RadioItemWidget(ToQString(texts[i]), group);
    button->onArrow = [buttons](bool forward) {
      if (buttons->onArrow) buttons->onArrow(forward);
    };
    buttons->addButton(button, static_cast<int>(i));
    // The group lays its buttons out next; shown before that at no size, a button is not
    // measured for a size it never gets.
    button->resize(0, 0);
    button->show();
  }
}

NativeWidget* RadioButton(const NativeWidget* group, int item) {
  return ButtonsOf(group)->button(item);
}

void ShowRadioChecked(NativeWidget* group, int item) {
  RadioButtons* buttons = ButtonsOf(group);
  if (QAbstractButton* button = buttons->button(item)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group never unchecks its last button by itself.
  buttons->setExclusive(false);
  for (QAbstractButton* button : buttons->buttons()) button->setChecked(false);
  buttons->setExclusive(true);
}

ItemArea RadioItemArea(const NativeWidget* group) {
  const QRect area = group->contentsRect();
  return ItemArea{area.left(), area.top(), area.width(), area.height()};
}

}  // namespace forms::detail
