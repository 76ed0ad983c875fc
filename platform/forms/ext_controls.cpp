// The group box's, the panel's, the picture's and the shape's members, written once over the
// backend's native controls.
#include "ext_controls.h"

#include "native_controls.h"

namespace forms {
namespace {

// Runs while the base constructor's arguments are being evaluated, so it uses only the parent and
// nothing of the control under construction. A null parent passes a null native parent on to the
// backend.
detail::NativeWidget* NewChild(detail::ControlKind kind, const TWinControl* parent) {
  return detail::CreateControl(kind, parent != nullptr ? parent->Widget() : nullptr);
}

}  // namespace

TGroupBox::TGroupBox(TWinControl* parent)
    : TWinControl(parent, NewChild(detail::ControlKind::GroupBox, parent), false) {}

// Read from the native widget on each call; no copy is kept here that could go stale.
std::string TGroupBox::Caption() const { return detail::NativeText(Widget()); }

void TGroupBox::SetCaption(std::string_view caption) {
  detail::AssignNativeText(Widget(), caption);
}

TPanel::TPanel(TWinControl* parent)
    : TWinControl(parent, NewChild(detail::ControlKind::Panel, parent), false) {
  detail::SetFillsBackground(Widget(), true);
  // The field already starts as bvRaised, but only this call passes the bevel to the native panel.
  SetBevelOuter(TBevelCut::bvRaised);
}

std::string TPanel::Caption() const { return detail::NativeText(Widget()); }

void TPanel::SetCaption(std::string_view caption) { detail::AssignNativeText(Widget(), caption); }

void TPanel::SetBevelOuter(TBevelCut bevel) {
  bevelOuter_ = bevel;
  detail::SetBevel(Widget(), bevel);
}

TShape::TShape(TWinControl* parent)
    : TControl(parent, NewChild(detail::ControlKind::Shape, parent), false) {
  // Hands the native shape the same white that brushColor_ starts with, so the two agree from the
  // start.
  SetBrushColor(TColor::clWhite);
}

void TShape::SetBrushColor(TColor color) {
  brushColor_ = color;
  detail::SetFillColour(Widget(), color);
}

TImage::TImage(TWinControl* parent)
    : TControl(parent, NewChild(detail::ControlKind::Image, parent), false) {}

// The constructor sends no stretch value, so stretch_ starting as false relies on the native
// picture starting unstretched.
void TImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  detail::SetPictureStretch(Widget(), stretch);
}

bool TImage::LoadFromResource(std::string_view resourcePath) {
  return detail::LoadPictureResource(Widget(), resourcePath);
}

bool TImage::LoadFromData(std::string_view bytes) { return detail::LoadPicture(Widget(), bytes); }

// One missing dimension is enough: a reported size of 16 by 0 counts as empty.
bool TImage::Empty() const { return PictureWidth() <= 0 || PictureHeight() <= 0; }

int TImage::PictureWidth() const { return detail::PictureSizeOf(Widget()).Width; }

int TImage::PictureHeight() const { return detail::PictureSizeOf(Widget()).Height; }

}  // namespace forms
