/*
 * Keeps a frame window with a group box and a row of native radio buttons in step with a list of
 * item texts. The buttons are owned by the frame's parts, and the choice is held in the frame's
 * checkedItem, so reading it asks no window. Clicks and SetItemIndex both write that field.
 * Rebuilding the buttons clears it, so a choice has to be set after the rebuild.
 */
#include <algorithm>

#include "frames.h"
#include "layer_windows.h"
#include "list_controls.h"
#include "list_rules.h"
#include "native_controls.h"
#include "wide_text.h"
#include "window_classes.h"

namespace forms {
namespace {

// Part 0 of a radio group's frame is its group box; the buttons follow.
constexpr std::size_t kFirstButtonPart = 1;

std::size_t ButtonCount(const detail::NativeWidget* frame) {
  // Part 0 must exist, since the subtraction is unsigned: four parts mean three buttons, and an
  // empty vector would wrap around.
  return frame->parts.size() - kFirstButtonPart;
}

HWND Button(const detail::NativeWidget* frame, std::size_t index) {
  return frame->parts[kFirstButtonPart + index]->Handle();
}

}  // namespace

TRadioGroup::TRadioGroup(TWinControl* parent)
    : TWinControl(parent, detail::NewGroupFrame(parent != nullptr ? parent->Widget() : nullptr),
                  true) {
  detail::NativeWidget* frame = Widget();
  frame->onMessage = [this, frame](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_SIZE) {
      detail::FitGroupBox(frame);
      ArrangeButtons();
    }
    // The empty result lets WM_SIZE go on to the frame's default handling.
    return std::nullopt;
  };
  frame->onArrowKey = [this](bool forward) { MoveByArrow(forward); };
}

int TRadioGroup::ItemIndex() const { return Widget()->checkedItem; }

void TRadioGroup::SetItemIndex(int index) {
  const int count = static_cast<int>(items_.size());
  index = detail::ClampRadioIndex(index, count);
  detail::NativeWidget* frame = Widget();
  frame->checkedItem = index;
  for (std::size_t i = 0; i < ButtonCount(frame); ++i) {
    const bool checked = static_cast<int>(i) == index;
    // BM_SETCHECK neither unchecks the neighbours nor sends BN_CLICKED, so every button is set
    // here and checkedItem is written directly.
    SendMessageW(Button(frame, i), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

detail::NativeWidget* TRadioGroup::ItemWidget(int index) const {
  const detail::NativeWidget* frame = Widget();
  // An index without a button, negative ones included, gives nullptr.
  if (index < 0 || index >= static_cast<int>(ButtonCount(frame))) return nullptr;
  return static_cast<detail::NativeWidget*>(
      frame->parts[kFirstButtonPart + static_cast<std::size_t>(index)].get());
}

void TRadioGroup::ApplyTabStop() { TWinControl::ApplyTabStop(); }

void TRadioGroup::RebuildButtons() {
  detail::NativeWidget* frame = Widget();
  // Shrinking to one part destroys the old buttons with their windows and keeps the group box.
  frame->parts.resize(kFirstButtonPart);
  frame->checkedItem = detail::kNoItem;  // new buttons start unchecked
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // The first button starts the group of auto radio buttons; checking one unchecks the rest.
    const DWORD style = BS_AUTORADIOBUTTON | WS_VISIBLE | (i == 0 ? WS_GROUP : 0);
    detail::NativeWidget* button = detail::AdoptWindow(
        detail::CreateChild(WC_BUTTONW, style, 0, frame->Handle(), detail::Widen(items_[i])));
    button->backgroundBrush = frame->backgroundBrush;
    button->backgroundColour = frame->backgroundColour;
    button->ownEnabled = true;
    // A click or the space bar checks the button (and the system unchecks the others).
    button->onCommand = [frame, item = static_cast<int>(i)](WORD code) {
      if (code == BN_CLICKED) frame->checkedItem = item;
    };
    SendMessageW(button->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(frame->font), FALSE);
    frame->parts.emplace_back(button);
  }
  detail::RefreshEnabled(frame->Handle());
  detail::FitGroupBox(frame);
  ArrangeButtons();
}

namespace detail {

ItemArea RadioItemArea(const NativeWidget* group) {
  const RECT area = GroupContents(group);
  // Turns edges into a size: left 8 and right 108 give a width of 100.
  return ItemArea{area.left, area.top, area.right - area.left, area.bottom - area.top};
}

}  // namespace detail
}  // namespace forms
