// The label's layout rules that hold on every backend; measuring and drawing are the backend's.
#include "std_controls.h"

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

}  // namespace forms
