#include "frames.h"

#include <utility>

#include "control.h"
#include "gdi_cache.h"
#include "layer_windows.h"
#include "window_classes.h"

namespace forms::detail {
namespace {

// Inside the group box's line, in screen pixels (the caption's height adds to the top).
constexpr int kGroupInset = 2;

}  // namespace

NativeWidget* NewFrame(NativeWidget* parent) {
  return NewControl(parent, kFrameClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

NativeWidget* NewGroupFrame(NativeWidget* parent) {
  NativeWidget* frame = NewFrame(parent);
  // The group box stays below every control of the frame: its window is made after theirs.
  WindowRecipe recipe = RecipeOf(WC_BUTTONW, BS_GROUPBOX | WS_VISIBLE);
  recipe.belowSiblings = true;
  NativeWidget* box = NewWidget(std::move(recipe), frame);
  TakeBackground(box, frame->background);
  // A group box draws no background of its own, and the frame clips it out of its own: the
  // box fills its area, except where the controls above it lie (it clips its siblings).
  box->Subclass();
  box->onMessage = [box](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_ERASEBKGND) return std::nullopt;
    const RECT client = ClientArea(box);
    FillRect(reinterpret_cast<HDC>(wParam), &client, box->backgroundBrush);
    return 1;
  };
  frame->parts.emplace_back(box);
  frame->onMessage = [frame](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_SIZE) FitGroupBox(frame);
    return std::nullopt;
  };
  return frame;
}

NativeWidget* GroupBoxOf(const NativeWidget* frame) {
  return frame->parts.empty() ? nullptr : frame->parts.front().get();
}

void FitGroupBox(const NativeWidget* frame) {
  NativeWidget* box = GroupBoxOf(frame);
  if (box == nullptr) return;
  const RECT client = ClientArea(frame);
  if (WindowRecipe* recipe = box->Pending()) {
    recipe->bounds = client;
    return;
  }
  SetWindowPos(box->Handle(), HWND_BOTTOM, 0, 0, client.right, client.bottom, SWP_NOACTIVATE);
}

RECT GroupContents(const NativeWidget* frame) {
  RECT area = ClientArea(frame);
  const TEXTMETRICW& metrics = MetricsOf(
      frame->font != nullptr ? frame->font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  area.left += kGroupInset;
  area.right -= kGroupInset;
  area.top += metrics.tmHeight;
  area.bottom -= kGroupInset;
  return area;
}

}  // namespace forms::detail
