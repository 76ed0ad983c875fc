// Combo boxes and radio groups: a list of texts with one selected index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "control.h"
#include "list_rules.h"

namespace forms {

enum class TComboBoxStyle {
  csDropDown,      // an edit field with a drop-down list; text may be typed
  csDropDownList,  // pick from the list only
};

// ItemIndex is -1 when nothing is selected. Assigning -1 or an index past the end clears the
// selection. Only picking from the list selects an entry: in an editable box, typed or
// assigned text leaves ItemIndex at -1, even when it equals an entry ("COM1").
class TComboBox : public TControl {
 public:
  explicit TComboBox(TWinControl* parent);

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);

  std::vector<std::string> Items() const;
  void SetItems(const std::vector<std::string>& items);
  int ItemCount() const;

  int ItemIndex() const;
  void SetItemIndex(int index);

  std::string Text() const;
  void SetText(std::string_view text);

  // The tooltip of one entry of the list.
  void SetItemHint(int index, std::string_view hint);
  std::string ItemHint(int index) const;

 protected:
  void LayOutDeferred() override;

 private:
  // Gives the native box the style, making a new one where the platform must.
  void ApplyStyle();
  // Clears the selection and keeps the text of the edit field.
  void LeaveTheList();
  // Without an own hint, the box shows the hint of the selected entry.
  void ShowSelectedHint();
  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  // The native box does not have style_ yet: its form was never shown (see SetStyle).
  bool styleAwaited_ = false;
};

// A framed group of radio buttons arranged in columns (filled column by column). An assigned
// ItemIndex is clamped to -1 ... count - 1; -1 leaves no button checked. The group is one tab
// stop: Tab lands on the checked item (the first when none is), and the arrow keys move to the
// next or previous item, wrapping around, and check it.
class TRadioGroup : public TWinControl {
 public:
  explicit TRadioGroup(TWinControl* parent);

  std::string Caption() const;
  void SetCaption(std::string_view caption);

  std::vector<std::string> Items() const { return items_; }
  void SetItems(const std::vector<std::string>& items);

  int Columns() const { return columns_; }
  void SetColumns(int columns);

  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);

  // The tooltip of one button of the group.
  void SetItemHint(int index, std::string_view hint);
  std::string ItemHint(int index) const;

  // The native button of one item (for tests and the layer).
  detail::NativeWidget* ItemWidget(int index) const;

 protected:
  void ApplyGeometry() override;
  detail::NativeWidget* FocusTarget() const override;
  void ApplyTabStop() override;

 private:
  void RebuildButtons();
  void MoveByArrow(bool forward);
  void ArrangeButtons();
  std::vector<std::string> items_;
  std::vector<std::string> itemHints_;
  int columns_ = 1;
  int itemIndex_ = detail::kNoItem;  // as the buttons show it
};

}  // namespace forms
