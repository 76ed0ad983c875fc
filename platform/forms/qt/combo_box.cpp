// Combo boxes over QComboBox.
#include <QComboBox>
#include <QLineEdit>

#include "list_controls.h"
#include "list_rules.h"
#include "qt_bridge.h"

namespace forms {
namespace {

QComboBox* AsComboBox(QWidget* widget) { return static_cast<QComboBox*>(widget); }

}  // namespace

TComboBox::TComboBox(TWinControl* parent) : TControl(parent, new QComboBox, true) {
  SetStyle(TComboBoxStyle::csDropDown);
  QComboBox* box = AsComboBox(Widget());
  // Without an own hint, the box shows the hint of the selected entry.
  QObject::connect(box, &QComboBox::currentIndexChanged, box, [this, box](int index) {
    if (Hint().empty())
      box->setToolTip(index >= 0 ? box->itemData(index, Qt::ToolTipRole).toString() : QString());
  });
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  QComboBox* box = AsComboBox(Widget());
  const bool editable = style == TComboBoxStyle::csDropDown;
  if (box->isEditable() == editable && style == style_) return;
  style_ = style;
  box->setEditable(editable);
  if (!editable) return;
  box->setInsertPolicy(QComboBox::NoInsert);
  // Typed text stays as typed: no completion from the list, and finishing the edit (Enter, or
  // the focus leaving) does not select an entry of that text, as Qt's own handler would.
  box->setCompleter(nullptr);
  QObject::disconnect(box->lineEdit(), SIGNAL(editingFinished()), box, nullptr);
  QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [this] { LeaveTheList(); });
}

std::vector<std::string> TComboBox::Items() const {
  const QComboBox* box = AsComboBox(Widget());
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(box->count()));
  for (int i = 0; i < box->count(); ++i) items.push_back(detail::FromQString(box->itemText(i)));
  return items;
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  QComboBox* box = AsComboBox(Widget());
  const QString text = box->currentText();
  box->clear();
  for (const std::string& item : items) box->addItem(detail::ToQString(item));
  box->setCurrentIndex(-1);
  if (box->isEditable()) box->setEditText(text);
}

int TComboBox::ItemCount() const { return AsComboBox(Widget())->count(); }

int TComboBox::ItemIndex() const { return AsComboBox(Widget())->currentIndex(); }

void TComboBox::SetItemIndex(int index) {
  // Qt clears the selection (and an edit field) for -1 and for an index past the end.
  AsComboBox(Widget())->setCurrentIndex(index);
}

std::string TComboBox::Text() const {
  return detail::FromQString(AsComboBox(Widget())->currentText());
}

void TComboBox::SetText(std::string_view text) {
  QComboBox* box = AsComboBox(Widget());
  if (box->isEditable()) {
    LeaveTheList();
    box->setEditText(detail::ToQString(text));
  } else {
    box->setCurrentIndex(
        box->findText(detail::ToQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
}

void TComboBox::LeaveTheList() {
  QComboBox* box = AsComboBox(Widget());
  if (box->currentIndex() == detail::kNoItem) return;
  QLineEdit* edit = box->lineEdit();
  const QString text = edit->text();
  const int cursor = edit->cursorPosition();
  box->setCurrentIndex(detail::kNoItem);
  // Clearing the selection also clears the edit field: the text stays as it was.
  edit->setText(text);
  edit->setCursorPosition(cursor);
}

void TComboBox::SetItemHint(int index, std::string_view hint) {
  QComboBox* box = AsComboBox(Widget());
  if (index < 0 || index >= box->count()) return;
  box->setItemData(index, detail::ToQString(hint), Qt::ToolTipRole);
  if (Hint().empty() && index == box->currentIndex()) box->setToolTip(detail::ToQString(hint));
}

std::string TComboBox::ItemHint(int index) const {
  const QComboBox* box = AsComboBox(Widget());
  if (index < 0 || index >= box->count()) return {};
  return detail::FromQString(box->itemData(index, Qt::ToolTipRole).toString());
}

}  // namespace forms
