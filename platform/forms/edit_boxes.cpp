// The edit box's and the masked edit box's members, written once over the backend's native
// edit boxes; the mask's rules are mask_text.h's.
#include "mask_text.h"
#include "native_controls.h"
#include "std_controls.h"

namespace forms {
namespace {

detail::NativeWidget* NewChild(detail::ControlKind kind, const TWinControl* parent) {
  return detail::CreateControl(kind, parent != nullptr ? parent->Widget() : nullptr);
}

}  // namespace

TEdit::TEdit(TWinControl* parent) : TEdit(parent, NewChild(detail::ControlKind::Edit, parent)) {}

TEdit::TEdit(TWinControl* parent, detail::NativeWidget* widget) : TControl(parent, widget, true) {}

std::string TEdit::Text() const { return detail::EditText(Widget()); }

void TEdit::SetText(std::string_view text) { detail::AssignEditText(Widget(), text); }

bool TEdit::ReadOnly() const { return detail::EditReadOnly(Widget()); }

void TEdit::SetReadOnly(bool readOnly) { detail::SetEditReadOnly(Widget(), readOnly); }

TMaskEdit::TMaskEdit(TWinControl* parent)
    : TEdit(parent, NewChild(detail::ControlKind::MaskEdit, parent)) {}

void TMaskEdit::SetEditMask(std::string_view mask) {
  editMask_ = std::string(mask);
  detail::SetEditMask(Widget(), detail::MaskPattern(mask));
}

void TMaskEdit::SetMaxLength(int maxLength) {
  maxLength_ = maxLength;
  // With a mask the mask fixes the length; the limit applies to a box without one.
  if (editMask_.empty() && maxLength > 0) detail::SetTextLimit(Widget(), maxLength);
}

std::string TMaskEdit::Text() const { return TEdit::Text(); }

void TMaskEdit::SetText(std::string_view text) {
  const detail::EditMask mask(detail::WideText(detail::MaskPattern(editMask_)));
  if (mask.Empty()) {
    TEdit::SetText(text);
    return;
  }
  TEdit::SetText(detail::Utf8Text(mask.Fit(detail::WideText(text))));
}

}  // namespace forms
