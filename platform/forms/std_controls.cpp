// The button's and the label's members, written once over the backend's native controls.
#include "std_controls.h"

#include "application.h"
#include "backend.h"
#include "geometry.h"
#include "native_controls.h"
#include "text_fit.h"

namespace forms {
namespace {

detail::NativeWidget* ParentWidget(const TWinControl* parent) {
  return parent != nullptr ? parent->Widget() : nullptr;
}

}  // namespace

TButton::TButton(TWinControl* parent)
    : TControl(parent, detail::CreateControl(detail::ControlKind::Button, ParentWidget(parent)),
               true) {
  detail::SetClickHandler(Widget(), [this] { Application()->RunHandler(OnClick, this); });
}

std::string TButton::Caption() const { return detail::NativeText(Widget()); }

void TButton::SetCaption(std::string_view caption) { detail::AssignNativeText(Widget(), caption); }

void TButton::Click() {
  // As a click would: not while the button or its window takes no input.
  if (detail::TakesInput(Widget()) && !detail::InputBlocked(Widget())) {
    detail::PressButton(Widget());
  }
}

TLabel::TLabel(TWinControl* parent)
    : TControl(parent, detail::CreateControl(detail::ControlKind::Label, ParentWidget(parent)),
               false) {
  detail::SetFillsBackground(Widget(), !transparent_);
}

std::string TLabel::Caption() const { return detail::NativeText(Widget()); }

void TLabel::SetCaption(std::string_view caption) {
  // The same text again (an answered poll's identification) costs no layout and no fit.
  if (detail::AssignNativeText(Widget(), caption)) FitToText();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  ApplyGeometry();
}

void TLabel::SetAnchors(TAnchors anchors) { anchors_ = anchors; }

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  detail::SetFillsBackground(Widget(), !transparent_);
}

void TLabel::ApplyGeometry() {
  TControl::ApplyGeometry();
  FitToText();
}

void TLabel::ApplyFont() {
  TControl::ApplyFont();
  FitToText();
}

void TLabel::ParentResized(int widthChange, int heightChange) {
  const detail::Bounds bounds{Left(), Top(), Width(), Height()};
  const detail::Bounds moved = detail::AnchoredBounds(bounds, anchors_, widthChange, heightChange);
  if (moved != bounds) {
    SetBounds(moved.Left, moved.Top, moved.Width, moved.Height);
  } else {
    FitToText();  // the room the parent leaves may have changed
  }
}

void TLabel::LayOutDeferred() {
  if (fitPending_) FitToText();
}

void TLabel::FitToText() {
  // Measuring is the costly part of building a window: a form built at start-up but shown
  // later measures its labels once, as they stand when it first goes on the screen.
  fitPending_ = FormAwaitsFirstShowing();
  if (fitPending_) return;
  if (!autoSize_) {
    // A label that keeps its design bounds keeps the designed face too.
    detail::ForgetFit(Widget());
    SetFontStretch(detail::kDesignedStretch);
    return;
  }
  if (const std::optional<int> room = detail::RoomInParent(Widget())) {
    if (detail::FitChanged(Widget(), *room)) CondenseToFit(*room);
  }
  detail::SizeToText(Widget());
}

void TLabel::CondenseToFit(int room) {
  // The label is measured at the designed width first, as it then measures itself; only a
  // text that does not fit is measured again, at narrower widths.
  SetFontStretch(detail::kDesignedStretch);
  const TFont font = Font();
  const auto widthAt = [&](int stretch) { return detail::TextWidthAt(Widget(), font, stretch); };
  SetFontStretch(detail::StretchToFit(room, widthAt));
}

}  // namespace forms
