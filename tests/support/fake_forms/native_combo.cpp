// Combo boxes over the fake's records. Changing the style makes a new native box, as the
// platform's own combo boxes must, so the layer's rule that applies its state again is used.
#include <utility>

#include "list_rules.h"
#include "native_controls.h"

namespace forms::detail {
namespace {

void SetSelection(NativeWidget* box, int index) {
  if (box->selection == index) return;
  box->selection = index;
  if (box->onSelected) box->onSelected();
}

}  // namespace

void SetComboHandlers(NativeWidget* box, std::function<void()> onTyped,
                      std::function<void()> onSelected) {
  box->onTyped = std::move(onTyped);
  box->onSelected = std::move(onSelected);
}

bool ComboEditable(const NativeWidget* box) { return box->editable; }

// As on Qt: a new native box at once.
bool ComboStyleChangeIsFree(const NativeWidget*) { return false; }

bool SetComboEditable(NativeWidget* box, bool editable) {
  if (box->editable == editable) return false;
  // The new box keeps the geometry, the shown flag and the handlers, and nothing else.
  ++box->nativeBoxesMade;
  box->editable = editable;
  box->items.clear();
  box->itemHints.clear();
  box->selection = kNoItem;
  box->text.clear();
  box->cursor = 0;
  box->selectionStart.reset();
  box->font.reset();
  box->focusPolicy = FocusPolicy::Tab;
  box->enabled = true;
  box->hint.clear();
  return true;
}

int ComboCount(const NativeWidget* box) { return static_cast<int>(box->items.size()); }

std::string ComboItemText(const NativeWidget* box, int index) {
  if (index < 0 || index >= ComboCount(box)) return {};
  return box->items[static_cast<std::size_t>(index)];
}

void SetComboItems(NativeWidget* box, const std::vector<std::string>& items) {
  box->items = items;
  box->itemHints.assign(items.size(), std::string());
  SetSelection(box, kNoItem);
}

int ComboSelection(const NativeWidget* box) { return box->selection; }

void SelectComboItem(NativeWidget* box, int index) {
  if (box->editable) {
    box->text = ComboItemText(box, index);
    box->cursor = WideText(box->text).size();
    box->selectionStart.reset();
  }
  SetSelection(box, index);
}

std::string ComboText(const NativeWidget* box) {
  return box->editable ? box->text : ComboItemText(box, box->selection);
}

void SetComboEditText(NativeWidget* box, std::string_view utf8Text) {
  box->text = std::string(utf8Text);
  box->cursor = WideText(box->text).size();
  box->selectionStart.reset();
}

void UnselectComboKeepingText(NativeWidget* box) { SetSelection(box, kNoItem); }

std::string ComboItemHint(const NativeWidget* box, int index) {
  if (index < 0 || index >= static_cast<int>(box->itemHints.size())) return {};
  return box->itemHints[static_cast<std::size_t>(index)];
}

void SetComboItemHint(NativeWidget* box, int index, std::string_view utf8Hint) {
  if (index < 0 || index >= static_cast<int>(box->itemHints.size())) return;
  box->itemHints[static_cast<std::size_t>(index)] = std::string(utf8Hint);
}

void ShowComboHint(NativeWidget* box, std::string_view utf8Hint) {
  box->hint = std::string(utf8Hint);
}

}  // namespace forms::detail
