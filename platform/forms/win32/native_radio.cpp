// Radio groups over a group frame whose parts are its group box and its automatic radio
// buttons.
#include <memory>
#include <utility>

#include "frames.h"
#include "layer_windows.h"
#include "native_controls.h"
#include "wide_text.h"
#include "window_classes.h"

namespace forms::detail {
namespace {

// Part 0 of a radio group's frame is its group box; the buttons follow.
constexpr std::size_t kFirstButtonPart = 1;

std::size_t ButtonCount(const NativeWidget* frame) {
  return frame->parts.size() - kFirstButtonPart;
}

// Reports the button's clicks to the group. On Windows a radio button that takes the focus
// unchecked, other than by a click, tells its parent BN_CLICKED as well, and an automatic one
// checks itself (Wine 8 does neither): that is no click, and the check stays as the layer has it.
void ReportClicks(NativeWidget* frame, NativeWidget* button, int item) {
  auto takingFocus = std::make_shared<bool>(false);
  button->Subclass();
  button->onMessage = [button, takingFocus](UINT message, WPARAM wParam,
                                            LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_SETFOCUS) return std::nullopt;
    const LRESULT before = SendMessageW(button->Handle(), BM_GETCHECK, 0, 0);
    *takingFocus = true;
    const LRESULT result = button->DefaultHandling(message, wParam, lParam);
    *takingFocus = false;
    if (before != BST_CHECKED) SendMessageW(button->Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
    return result;
  };
  button->onCommand = [frame, item, takingFocus](WORD code) {
    if (code == BN_CLICKED && !*takingFocus && frame->onItemClicked) frame->onItemClicked(item);
  };
}

}  // namespace

NativeWidget* CreateRadioGroup(NativeWidget* parent) { return NewGroupFrame(parent); }

void SetRadioHandlers(NativeWidget* group, RadioHandlers handlers) {
  group->onItemClicked = std::move(handlers.onClicked);
  group->onArrowKey = std::move(handlers.onArrow);
  group->onMessage = [group, onResized = std::move(handlers.onResized)](
                         UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_SIZE) {
      FitGroupBox(group);
      onResized();
    }
    return std::nullopt;
  };
}

void MakeRadioButtons(NativeWidget* group, const std::vector<std::string>& texts) {
  group->parts.resize(kFirstButtonPart);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The first button starts the group of auto radio buttons; checking one unchecks the rest.
    const DWORD style = BS_AUTORADIOBUTTON | WS_VISIBLE | (i == 0 ? WS_GROUP : 0);
    NativeWidget* button = NewWidget(RecipeOf(WC_BUTTONW, style, 0, Widen(texts[i])), group);
    TakeBackground(button, group->background);
    button->ownEnabled = true;
    ReportClicks(group, button, static_cast<int>(i));
    GiveFont(button, group->font, false);
    group->parts.emplace_back(button);
  }
  // Buttons not made yet are made enabled as the group's flags are then.
  if (group->Pending() == nullptr) RefreshEnabled(group->Handle());
  FitGroupBox(group);
}

NativeWidget* RadioButton(const NativeWidget* group, int item) {
  if (item < 0 || static_cast<std::size_t>(item) >= ButtonCount(group)) return nullptr;
  return group->parts[kFirstButtonPart + static_cast<std::size_t>(item)].get();
}

void ShowRadioChecked(NativeWidget* group, int item) {
  for (std::size_t i = 0; i < ButtonCount(group); ++i) {
    const WPARAM state = static_cast<int>(i) == item ? BST_CHECKED : BST_UNCHECKED;
    NativeWidget* part = group->parts[kFirstButtonPart + i].get();
    if (WindowRecipe* recipe = part->Pending()) {
      recipe->checked = state == BST_CHECKED;
      continue;
    }
    HWND button = part->Handle();
    // The button keeps its state in its own window: reading it asks no one, while setting
    // it repaints the button (under Wine some eight requests to the server).
    if (static_cast<WPARAM>(SendMessageW(button, BM_GETCHECK, 0, 0)) != state) {
      SendMessageW(button, BM_SETCHECK, state, 0);
    }
  }
}

ItemArea RadioItemArea(const NativeWidget* group) {
  const RECT area = GroupContents(group);
  return ItemArea{area.left, area.top, area.right - area.left, area.bottom - area.top};
}

}  // namespace forms::detail
