// Controls in their parents: taken in, their fonts, painting and the form's tab query.
#include <optional>
#include <utility>

#include "fake_desktop.h"
#include "native_controls.h"

namespace forms::detail {

bool CanTakeFocus(const NativeWidget* widget) { return widget->focusPolicy != FocusPolicy::None; }

void TakeIntoParent(NativeWidget* widget, NativeWidget* parent) {
  fakeforms::Attach(widget, parent);
}

// A widget without a font of its own shows its nearest parent's (fakeforms::FaceOf).
void ApplyNativeFont(NativeWidget* widget, const TFont& font, FontSource source, int stretch) {
  widget->font = source == FontSource::Own ? std::optional<TFont>(font) : std::nullopt;
  widget->stretch = stretch;
}

void PaintNow(NativeWidget* widget) { ++widget->paints; }

void SetNextTabStopQuery(NativeWidget* window, NextTabStopQuery query) {
  window->nextTabStop = std::move(query);
}

}  // namespace forms::detail
