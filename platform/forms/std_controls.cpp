// The label's layout rules that hold on every backend; measuring and drawing are the backend's.
#include "std_controls.h"

#include "geometry.h"

namespace forms {

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  ApplyGeometry();
}

void TLabel::SetAnchors(TAnchors anchors) { anchors_ = anchors; }

void TLabel::ApplyGeometry() {
  TControl::ApplyGeometry();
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

}  // namespace forms
