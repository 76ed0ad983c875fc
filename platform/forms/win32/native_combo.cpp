// The native combo box primitives over the Win32 combo box.
#include <utility>

#include "frames.h"
#include "layer_windows.h"
#include "list_rules.h"
#include "native_controls.h"
#include "wide_text.h"
#include "window_classes.h"

namespace forms::detail {
namespace {

// The drop-down list shows this many entries before it scrolls.
constexpr int kDroppedEntries = 8;
constexpr int kListBorder = 2;
constexpr DWORD kKindBits = CBS_DROPDOWNLIST;  // the bits that tell the styles apart
constexpr DWORD kCommonBits = WS_VSCROLL | WS_TABSTOP;

DWORD StyleBits(bool editable) {
  return editable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
}

HWND EditOf(HWND box) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(box, &info) ? info.hwndItem : nullptr;
}

// A box sized to its drop-down list: the window of a combo box includes the list.
void SizeWithList(NativeWidget* widget) {
  HWND box = widget->Handle();
  RECT bounds{};
  GetWindowRect(box, &bounds);
  const auto itemHeight = static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, 0, 0));
  const auto fieldHeight =
      static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  const int height = fieldHeight + kDroppedEntries * itemHeight + 4 * kListBorder;
  SetWindowPos(box, nullptr, 0, 0, bounds.right - bounds.left, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The design bounds no longer describe the window.
  widget->placed.reset();
}

// Takes the selection as the box holds it now.
void RememberSelection(NativeWidget* widget) {
  const auto index = SendMessageW(widget->Handle(), CB_GETCURSEL, 0, 0);
  widget->selectedItem = index == CB_ERR ? kNoItem : static_cast<int>(index);
}

}  // namespace

NativeWidget* CreateComboBox(NativeWidget* parent) {
  return NewControl(parent, WC_COMBOBOXW, StyleBits(true) | kCommonBits);
}

void SetComboHandlers(NativeWidget* box, std::function<void()> onTyped,
                      std::function<void()> onSelected) {
  box->onCommand = [box, onTyped = std::move(onTyped),
                    onSelected = std::move(onSelected)](WORD code) {
    // Whatever the user did to the box (picked, typed, scrolled the list), the selection is
    // taken before the handlers look at it.
    RememberSelection(box);
    if (code == CBN_EDITCHANGE) onTyped();
    if (code == CBN_SELCHANGE) onSelected();
  };
}

bool ComboEditable(const NativeWidget* box) {
  const WindowRecipe* recipe = box->Pending();
  const auto style = recipe != nullptr
                         ? recipe->style
                         : static_cast<DWORD>(GetWindowLongPtrW(box->Handle(), GWL_STYLE));
  return (style & kKindBits) != CBS_DROPDOWNLIST;
}

bool ComboStyleChangeIsFree(const NativeWidget* box) { return box->Pending() != nullptr; }

bool SetComboEditable(NativeWidget* box, bool editable) {
  if (ComboEditable(box) == editable) return false;
  // A box whose window is not made yet is made in the new style, keeping all it was given.
  if (WindowRecipe* recipe = box->Pending()) {
    recipe->style = (recipe->style & ~(kKindBits | CBS_AUTOHSCROLL)) | StyleBits(editable);
    return false;
  }
  // The style of a combo box is fixed when its window is made: a new window takes the place
  // of the old one.
  HWND old = box->Handle();
  HWND parent = GetParent(old);
  const DWORD visible = ShownFlag(box) ? WS_VISIBLE : 0;
  box->ReplaceWindow(
      CreateChild(WC_COMBOBOXW, StyleBits(editable) | kCommonBits | visible, 0, parent));
  box->selectedItem = kNoItem;
  if (NativeWidget* frame = NativeWidget::FromHandle(parent)) FitGroupBox(frame);
  return true;
}

// A box is given its entries by its window (SetComboItems makes it): without one it has none.
int ComboCount(const NativeWidget* box) {
  if (box->Pending() != nullptr) return 0;
  return static_cast<int>(SendMessageW(box->Handle(), CB_GETCOUNT, 0, 0));
}

std::string ComboItemText(const NativeWidget* box, int index) {
  if (box->Pending() != nullptr) return {};
  HWND handle = box->Handle();
  const auto length = SendMessageW(handle, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(handle, CB_GETLBTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return Narrow(text);
}

void SetComboItems(NativeWidget* box, const std::vector<std::string>& items) {
  HWND handle = box->Handle();
  const std::wstring text = WindowText(handle);
  SendMessageW(handle, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    SendMessageW(handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
  }
  box->itemHints.assign(items.size(), std::wstring());
  SendMessageW(handle, CB_SETCURSEL, static_cast<WPARAM>(kNoItem), 0);
  if (ComboEditable(box)) SetWindowTextW(handle, text.c_str());
  SizeWithList(box);
  RememberSelection(box);
}

int ComboSelection(const NativeWidget* box) { return box->selectedItem; }

void SelectComboItem(NativeWidget* box, int index) {
  SendMessageW(box->Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  RememberSelection(box);
}

std::string ComboText(const NativeWidget* box) { return Narrow(TextOf(box)); }

void SetComboEditText(NativeWidget* box, std::string_view utf8Text) {
  SetWindowTextW(box->Handle(), Widen(utf8Text).c_str());
  RememberSelection(box);
}

void UnselectComboKeepingText(NativeWidget* box) {
  HWND handle = box->Handle();
  HWND edit = EditOf(handle);
  const std::wstring text = WindowText(handle);
  DWORD start = 0;
  DWORD end = 0;
  if (edit != nullptr) {
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  }
  SendMessageW(handle, CB_SETCURSEL, static_cast<WPARAM>(kNoItem), 0);
  SetWindowTextW(handle, text.c_str());
  if (edit != nullptr) SendMessageW(edit, EM_SETSEL, start, end);
  RememberSelection(box);
}

std::string ComboItemHint(const NativeWidget* box, int index) {
  if (index < 0 || index >= static_cast<int>(box->itemHints.size())) return {};
  return Narrow(box->itemHints[static_cast<std::size_t>(index)]);
}

void SetComboItemHint(NativeWidget* box, int index, std::string_view utf8Hint) {
  if (index < 0 || index >= static_cast<int>(box->itemHints.size())) return;
  box->itemHints[static_cast<std::size_t>(index)] = Widen(utf8Hint);
}

void ShowComboHint(NativeWidget* box, std::string_view utf8Hint) {
  const std::wstring shown = Widen(utf8Hint);
  HWND handle = box->Handle();
  SetToolTip(handle, shown);
  if (HWND edit = EditOf(handle)) SetToolTip(edit, shown);
}

}  // namespace forms::detail
