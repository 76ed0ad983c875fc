// The list controls' rules that hold on every backend; the buttons themselves are the
// backend's.
#include "list_controls.h"

#include <algorithm>

namespace forms {

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
  const int previous = ItemIndex();
  items_ = items;
  itemHints_.assign(items_.size(), std::string());
  RebuildButtons();
  // A selection past the new end moves to the last entry.
  SetItemIndex(std::min(previous, static_cast<int>(items_.size()) - 1));
}

void TRadioGroup::SetColumns(int columns) {
  columns_ = std::max(1, columns);
  ArrangeButtons();
}

}  // namespace forms
