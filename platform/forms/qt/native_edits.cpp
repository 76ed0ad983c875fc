// Edit boxes over Qt line edits: a plain one whose read-only text may wait for a paint, and a
// masked one that types by the mask's rules.
#include <QLineEdit>

#include "mask_text.h"
#include "native_controls.h"
#include "qt_bridge.h"
#include "widgets.h"

namespace forms::detail {
namespace {

QLineEdit* AsLineEdit(NativeWidget* widget) { return static_cast<QLineEdit*>(widget); }
const QLineEdit* AsLineEdit(const NativeWidget* widget) {
  return static_cast<const QLineEdit*>(widget);
}
// The only other line edit of an edit box is a masked box's.
MaskLineEdit* AsMaskEdit(NativeWidget* widget) { return static_cast<MaskLineEdit*>(widget); }

}  // namespace

std::string EditText(const NativeWidget* edit) {
  if (const auto* plain = dynamic_cast<const EditWidget*>(edit)) {
    return FromQString(plain->AssignedText());
  }
  return FromQString(AsLineEdit(edit)->text());
}

void AssignEditText(NativeWidget* edit, std::string_view utf8Text) {
  const QString assigned = ToQString(utf8Text);
  if (auto* plain = dynamic_cast<EditWidget*>(edit)) {
    // A counter set to the value it shows costs no text layout and no repaint.
    if (assigned != plain->AssignedText()) plain->Assign(assigned);
    return;
  }
  // A masked box is always assigned, so that its cursor goes to the start.
  QLineEdit* line = AsLineEdit(edit);
  if (AsMaskEdit(edit)->Mask().Empty() && assigned == line->text()) return;
  line->setText(assigned);
  // As with the platform's edit boxes, assigned text leaves the cursor at the start.
  line->setCursorPosition(0);
}

bool EditReadOnly(const NativeWidget* edit) { return AsLineEdit(edit)->isReadOnly(); }

void SetEditReadOnly(NativeWidget* edit, bool readOnly) {
  // A box that can be edited shows what it holds.
  if (auto* plain = dynamic_cast<EditWidget*>(edit)) plain->ShowAssigned();
  AsLineEdit(edit)->setReadOnly(readOnly);
}

void SetEditMask(NativeWidget* edit, std::string_view pattern) {
  MaskLineEdit* masked = AsMaskEdit(edit);
  masked->SetMask(EditMask(WideText(pattern)));
  if (!masked->Mask().Empty()) {
    masked->setText(QString::fromStdWString(masked->Mask().Fit(masked->text().toStdWString())));
  }
}

void SetTextLimit(NativeWidget* edit, int maxLength) { AsLineEdit(edit)->setMaxLength(maxLength); }

std::wstring WideText(std::string_view utf8Text) { return ToQString(utf8Text).toStdWString(); }

std::string Utf8Text(std::wstring_view text) {
  return FromQString(QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace forms::detail
