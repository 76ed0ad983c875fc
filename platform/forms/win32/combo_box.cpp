#include "application.h"
#include "frames.h"
#include "layer_windows.h"
#include "list_controls.h"
#include "list_rules.h"
#include "wide_text.h"
#include "window_classes.h"

namespace forms {
namespace {

// The drop-down list shows this many entries before it scrolls.
constexpr int kDroppedEntries = 8;
constexpr int kListBorder = 2;

DWORD StyleBits(TComboBoxStyle style) {
  return style == TComboBoxStyle::csDropDownList ? CBS_DROPDOWNLIST
                                                 : CBS_DROPDOWN | CBS_AUTOHSCROLL;
}

detail::NativeWidget* NewComboBox(const TWinControl* parent, TComboBoxStyle style) {
  HWND parentWindow = parent != nullptr ? parent->Widget()->Handle() : nullptr;
  detail::NativeWidget* widget = detail::AdoptWindow(detail::CreateChild(
      WC_COMBOBOXW, StyleBits(style) | WS_VSCROLL | WS_TABSTOP, 0, parentWindow));
  detail::TakeParentBackground(widget, parentWindow);
  return widget;
}

HWND EditOf(HWND box) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(box, &info) ? info.hwndItem : nullptr;
}

int Count(HWND box) { return static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0)); }

std::wstring ItemText(HWND box, int index) {
  const auto length = SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The entry whose text equals text exactly, case included, or -1.
int FindExact(HWND box, const std::wstring& text) {
  const int count = Count(box);
  for (int index = 0; index < count; ++index) {
    if (ItemText(box, index) == text) return index;
  }
  return -1;
}

// A box sized to its drop-down list: the window of a combo box includes the list.
void SizeWithList(HWND box) {
  RECT bounds{};
  GetWindowRect(box, &bounds);
  const auto itemHeight = static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, 0, 0));
  const auto fieldHeight =
      static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  const int height = fieldHeight + kDroppedEntries * itemHeight + 4 * kListBorder;
  SetWindowPos(box, nullptr, 0, 0, bounds.right - bounds.left, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The design bounds no longer describe the window.
  if (detail::NativeWidget* widget = detail::NativeWidget::FromHandle(box)) widget->placed.reset();
}

}  // namespace

TComboBox::TComboBox(TWinControl* parent)
    : TControl(parent, NewComboBox(parent, TComboBoxStyle::csDropDown), true) {
  Widget()->onCommand = [this](WORD code) {
    // Typed text selects no entry, even one it matches; the text stays as typed.
    if (code == CBN_EDITCHANGE) LeaveTheList();
    if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) SetItemHint(-1, {});
  };
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  detail::NativeWidget* widget = Widget();
  const LONG_PTR current = GetWindowLongPtrW(widget->Handle(), GWL_STYLE) & CBS_DROPDOWNLIST;
  style_ = style;
  if (static_cast<DWORD>(current) == (StyleBits(style) & CBS_DROPDOWNLIST)) return;
  // The style of a combo box is fixed when its window is made: a new window takes the place
  // of the old one, with the entries, the geometry and the flags.
  const std::vector<std::string> items = Items();
  HWND parent = GetParent(widget->Handle());
  const DWORD visible = Visible() ? WS_VISIBLE : 0;
  widget->ReplaceWindow(detail::CreateChild(
      WC_COMBOBOXW, StyleBits(style) | WS_VSCROLL | WS_TABSTOP | visible, 0, parent));
  if (Parent() != nullptr) detail::FitGroupBox(Parent()->Widget());
  ApplyTabStop();
  ApplyFont();
  ApplyGeometry();
  SetItems(items);
  SetEnabled(Enabled());
  SetHint(Hint());
}

std::vector<std::string> TComboBox::Items() const {
  HWND box = Widget()->Handle();
  std::vector<std::string> items;
  const int count = Count(box);
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) items.push_back(detail::Narrow(ItemText(box, i)));
  return items;
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  HWND box = Widget()->Handle();
  const std::wstring text = detail::WindowText(box);
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(detail::Widen(item).c_str()));
  }
  Widget()->itemHints.assign(items.size(), std::wstring());
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  if (style_ == TComboBoxStyle::csDropDown) SetWindowTextW(box, text.c_str());
  SizeWithList(box);
  SetItemHint(-1, {});
}

int TComboBox::ItemCount() const { return Count(Widget()->Handle()); }

int TComboBox::ItemIndex() const {
  const auto index = SendMessageW(Widget()->Handle(), CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

void TComboBox::SetItemIndex(int index) {
  HWND box = Widget()->Handle();
  // -1 and an index past the end both clear the selection, and an edit field with it.
  index = detail::ComboIndexOrNone(index, Count(box));
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SetItemHint(-1, {});
}

std::string TComboBox::Text() const {
  return detail::Narrow(detail::WindowText(Widget()->Handle()));
}

void TComboBox::SetText(std::string_view text) {
  HWND box = Widget()->Handle();
  const std::wstring wide = detail::Widen(text);
  if (style_ == TComboBoxStyle::csDropDown) {
    // Only picking from the list selects an entry: the text stands without one.
    LeaveTheList();
    SetWindowTextW(box, wide.c_str());
  } else {
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(FindExact(box, wide)), 0);
  }
  SetItemHint(-1, {});
}

void TComboBox::LeaveTheList() {
  // The list loses its selection; the text of the edit field and its cursor stay.
  HWND box = Widget()->Handle();
  if (SendMessageW(box, CB_GETCURSEL, 0, 0) == CB_ERR) return;
  HWND edit = EditOf(box);
  const std::wstring text = detail::WindowText(box);
  DWORD start = 0;
  DWORD end = 0;
  if (edit != nullptr) {
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  }
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetWindowTextW(box, text.c_str());
  if (edit != nullptr) SendMessageW(edit, EM_SETSEL, start, end);
}

void TComboBox::SetItemHint(int index, std::string_view hint) {
  detail::NativeWidget* widget = Widget();
  if (index >= 0 && index < static_cast<int>(widget->itemHints.size())) {
    widget->itemHints[static_cast<std::size_t>(index)] = detail::Widen(hint);
  }
  // Without an own hint, the box shows the hint of the selected entry.
  if (!Hint().empty()) return;
  const int selected = ItemIndex();
  const std::wstring shown = selected >= 0 && selected < static_cast<int>(widget->itemHints.size())
                                 ? widget->itemHints[static_cast<std::size_t>(selected)]
                                 : std::wstring();
  HWND box = widget->Handle();
  detail::SetToolTip(box, shown);
  if (HWND edit = EditOf(box)) detail::SetToolTip(edit, shown);
}

std::string TComboBox::ItemHint(int index) const {
  const detail::NativeWidget* widget = Widget();
  if (index < 0 || index >= static_cast<int>(widget->itemHints.size())) return {};
  return detail::Narrow(widget->itemHints[static_cast<std::size_t>(index)]);
}

}  // namespace forms
