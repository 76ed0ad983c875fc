// The combo box's rules, written once over the native combo box primitives.
#include "backend.h"
#include "list_controls.h"
#include "list_rules.h"
#include "native_controls.h"

namespace forms {
namespace {

detail::NativeWidget* ParentWidget(const TWinControl* parent) {
  return parent != nullptr ? parent->Widget() : nullptr;
}

}  // namespace

TComboBox::TComboBox(TWinControl* parent)
    : TControl(parent, detail::CreateControl(detail::ControlKind::ComboBox, ParentWidget(parent)),
               true) {
  detail::SetComboHandlers(
      Widget(),
      [this] {
        // Typed text selects no entry, even one it matches; the text stays as typed.
        LeaveTheList();
        ShowSelectedHint();
      },
      [this] { ShowSelectedHint(); });
  SetStyle(TComboBoxStyle::csDropDown);
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  style_ = style;
  // A box of a form not yet shown takes its style when the form first shows, or when a text
  // is given to its edit field: a list made pick-only right after it was made never builds
  // the edit field of the default style (on Qt that is a whole line edit, made and dropped).
  // Where the change costs nothing now, it is made now.
  styleAwaited_ = FormAwaitsFirstShowing() && !detail::ComboStyleChangeIsFree(Widget());
  if (!styleAwaited_) ApplyStyle();
}

void TComboBox::LayOutDeferred() {
  if (styleAwaited_) ApplyStyle();
}

void TComboBox::ApplyStyle() {
  styleAwaited_ = false;
  const bool editable = style_ == TComboBoxStyle::csDropDown;
  const std::vector<std::string> items = Items();
  std::vector<std::string> itemHints;
  itemHints.reserve(items.size());
  for (int i = 0; i < static_cast<int>(items.size()); ++i) itemHints.push_back(ItemHint(i));
  const int selected = ItemIndex();
  if (!detail::SetComboEditable(Widget(), editable)) return;
  // A new native box took the old one's place: it takes the entries, their hints, the
  // selection and the flags again.
  ApplyTabStop();
  ApplyFont();
  ApplyGeometry();
  detail::SetComboItems(Widget(), items);
  for (int i = 0; i < static_cast<int>(itemHints.size()); ++i) {
    if (!itemHints[i].empty()) detail::SetComboItemHint(Widget(), i, itemHints[i]);
  }
  if (selected != detail::kNoItem) detail::SelectComboItem(Widget(), selected);
  SetEnabled(Enabled());
  SetHint(Hint());
  ShowSelectedHint();
}

std::vector<std::string> TComboBox::Items() const {
  const int count = ItemCount();
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) items.push_back(detail::ComboItemText(Widget(), i));
  return items;
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  detail::SetComboItems(Widget(), items);
  ShowSelectedHint();
}

int TComboBox::ItemCount() const { return detail::ComboCount(Widget()); }

int TComboBox::ItemIndex() const { return detail::ComboSelection(Widget()); }

void TComboBox::SetItemIndex(int index) {
  // -1 and an index past the end both clear the selection, and an edit field with it.
  detail::SelectComboItem(Widget(), detail::ComboIndexOrNone(index, ItemCount()));
  ShowSelectedHint();
}

std::string TComboBox::Text() const { return detail::ComboText(Widget()); }

void TComboBox::SetText(std::string_view text) {
  if (style_ == TComboBoxStyle::csDropDown) {
    if (styleAwaited_) ApplyStyle();  // the text needs the edit field
    // Only picking from the list selects an entry: the text stands without one.
    LeaveTheList();
    detail::SetComboEditText(Widget(), text);
  } else {
    // A pick-only box selects the entry of exactly that text, case included, or none.
    int found = detail::kNoItem;
    const int count = ItemCount();
    for (int i = 0; i < count && found == detail::kNoItem; ++i) {
      if (detail::ComboItemText(Widget(), i) == text) found = i;
    }
    detail::SelectComboItem(Widget(), found);
  }
  ShowSelectedHint();
}

void TComboBox::LeaveTheList() {
  if (ItemIndex() == detail::kNoItem) return;
  detail::UnselectComboKeepingText(Widget());
}

void TComboBox::SetItemHint(int index, std::string_view hint) {
  if (index < 0 || index >= ItemCount()) return;
  detail::SetComboItemHint(Widget(), index, hint);
  ShowSelectedHint();
}

std::string TComboBox::ItemHint(int index) const {
  if (index < 0 || index >= ItemCount()) return {};
  return detail::ComboItemHint(Widget(), index);
}

void TComboBox::ShowSelectedHint() {
  if (!Hint().empty()) return;
  const int selected = ItemIndex();
  detail::ShowComboHint(Widget(),
                        selected >= 0 ? detail::ComboItemHint(Widget(), selected) : std::string());
}

}  // namespace forms
