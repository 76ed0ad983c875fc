// The native combo box primitives over QComboBox.
#include <QLineEdit>
#include <utility>

#include "list_rules.h"
#include "native_controls.h"
#include "qt_bridge.h"
#include "widgets.h"

namespace forms::detail {
namespace {

ComboBoxWidget* AsCombo(NativeWidget* widget) { return static_cast<ComboBoxWidget*>(widget); }
const ComboBoxWidget* AsCombo(const NativeWidget* widget) {
  return static_cast<const ComboBoxWidget*>(widget);
}

}  // namespace

void SetComboHandlers(NativeWidget* box, std::function<void()> onTyped,
                      std::function<void()> onSelected) {
  ComboBoxWidget* combo = AsCombo(box);
  combo->onTyped = std::move(onTyped);
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                   [onSelected = std::move(onSelected)] { onSelected(); });
}

bool ComboEditable(const NativeWidget* box) { return AsCombo(box)->isEditable(); }

// Qt builds or drops the edit field at once.
bool ComboStyleChangeIsFree(const NativeWidget*) { return false; }

bool SetComboEditable(NativeWidget* box, bool editable) {
  ComboBoxWidget* combo = AsCombo(box);
  if (combo->isEditable() == editable) return false;
  combo->setEditable(editable);
  if (!editable) return false;
  combo->setInsertPolicy(QComboBox::NoInsert);
  // Typed text stays as typed: no completion from the list, and finishing the edit (Enter, or
  // the focus leaving) does not select an entry of that text, as Qt's own handler would.
  combo->setCompleter(nullptr);
  QObject::disconnect(combo->lineEdit(), SIGNAL(editingFinished()), combo, nullptr);
  QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo] {
    if (combo->onTyped) combo->onTyped();
  });
  return false;
}

int ComboCount(const NativeWidget* box) { return AsCombo(box)->count(); }

std::string ComboItemText(const NativeWidget* box, int index) {
  return FromQString(AsCombo(box)->itemText(index));
}

void SetComboItems(NativeWidget* box, const std::vector<std::string>& items) {
  ComboBoxWidget* combo = AsCombo(box);
  const QString text = combo->currentText();
  combo->clear();
  for (const std::string& item : items) combo->addItem(ToQString(item));
  combo->setCurrentIndex(kNoItem);
  if (combo->isEditable()) combo->setEditText(text);
}

int ComboSelection(const NativeWidget* box) { return AsCombo(box)->currentIndex(); }

void SelectComboItem(NativeWidget* box, int index) { AsCombo(box)->setCurrentIndex(index); }

std::string ComboText(const NativeWidget* box) { return FromQString(AsCombo(box)->currentText()); }

void SetComboEditText(NativeWidget* box, std::string_view utf8Text) {
  AsCombo(box)->setEditText(ToQString(utf8Text));
}

void UnselectComboKeepingText(NativeWidget* box) {
  ComboBoxWidget* combo = AsCombo(box);
  QLineEdit* edit = combo->lineEdit();
  if (edit == nullptr) {
    combo->setCurrentIndex(kNoItem);
    return;
  }
  const QString text = edit->text();
  const int cursor = edit->cursorPosition();
  combo->setCurrentIndex(kNoItem);
  // Clearing the selection also clears the edit field: the text stays as it was.
  edit->setText(text);
  edit->setCursorPosition(cursor);
}

std::string ComboItemHint(const NativeWidget* box, int index) {
  return FromQString(AsCombo(box)->itemData(index, Qt::ToolTipRole).toString());
}

void SetComboItemHint(NativeWidget* box, int index, std::string_view utf8Hint) {
  AsCombo(box)->setItemData(index, ToQString(utf8Hint), Qt::ToolTipRole);
}

void ShowComboHint(NativeWidget* box, std::string_view utf8Hint) {
  AsCombo(box)->setToolTip(ToQString(utf8Hint));
}

}  // namespace forms::detail
