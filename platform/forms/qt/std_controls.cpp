// Edit boxes over Qt widgets.
#include "std_controls.h"

#include <QLineEdit>

#include "mask_text.h"
#include "qt_bridge.h"
#include "widgets.h"

namespace forms {
namespace {

QLineEdit* AsLineEdit(QWidget* widget) { return static_cast<QLineEdit*>(widget); }
// The only other line edit under a TEdit is a masked box's.
detail::MaskLineEdit* AsMaskEdit(QWidget* widget) {
  return static_cast<detail::MaskLineEdit*>(widget);
}

std::string LineEditText(const QLineEdit* edit) { return detail::FromQString(edit->text()); }

}  // namespace

TEdit::TEdit(TWinControl* parent) : TEdit(parent, new detail::EditWidget) {}

TEdit::TEdit(TWinControl* parent, QWidget* widget) : TControl(parent, widget, true) {}

std::string TEdit::Text() const {
  if (const auto* plain = dynamic_cast<const detail::EditWidget*>(Widget())) {
    return detail::FromQString(plain->AssignedText());
  }
  return LineEditText(AsLineEdit(Widget()));
}

void TEdit::SetText(std::string_view text) {
  const QString assigned = detail::ToQString(text);
  if (auto* plain = dynamic_cast<detail::EditWidget*>(Widget())) {
    // A counter set to the value it shows costs no text layout and no repaint.
    if (assigned != plain->AssignedText()) plain->Assign(assigned);
    return;
  }
  // A masked box is always assigned, so that its cursor goes to the start.
  QLineEdit* edit = AsLineEdit(Widget());
  if (AsMaskEdit(edit)->Mask().Empty() && assigned == edit->text()) return;
  edit->setText(assigned);
  // As with the platform's edit boxes, assigned text leaves the cursor at the start.
  edit->setCursorPosition(0);
}

bool TEdit::ReadOnly() const { return AsLineEdit(Widget())->isReadOnly(); }

void TEdit::SetReadOnly(bool readOnly) {
  // A box that can be edited shows what it holds.
  if (auto* plain = dynamic_cast<detail::EditWidget*>(Widget())) plain->ShowAssigned();
  AsLineEdit(Widget())->setReadOnly(readOnly);
}

TMaskEdit::TMaskEdit(TWinControl* parent) : TEdit(parent, new detail::MaskLineEdit) {}

void TMaskEdit::SetEditMask(std::string_view mask) {
  editMask_ = std::string(mask);
  detail::MaskLineEdit* edit = AsMaskEdit(Widget());
  edit->SetMask(detail::EditMask(detail::ToQString(detail::MaskPattern(mask)).toStdWString()));
  if (!edit->Mask().Empty()) {
    edit->setText(QString::fromStdWString(edit->Mask().Fit(edit->text().toStdWString())));
  }
}

void TMaskEdit::SetMaxLength(int maxLength) {
  maxLength_ = maxLength;
  // With a mask the mask fixes the length; the limit applies to a box without one.
  if (editMask_.empty() && maxLength > 0) AsLineEdit(Widget())->setMaxLength(maxLength);
}

std::string TMaskEdit::Text() const { return TEdit::Text(); }

void TMaskEdit::SetText(std::string_view text) {
  const detail::EditMask& mask = AsMaskEdit(Widget())->Mask();
  if (mask.Empty()) {
    TEdit::SetText(text);
    return;
  }
  TEdit::SetText(detail::FromQString(
      QString::fromStdWString(mask.Fit(detail::ToQString(text).toStdWString()))));
}

}  // namespace forms
