#include "frames.h"

#include "control.h"
#include "gdi_cache.h"
#include "layer_windows.h"
#include "window_classes.h"

namespace forms::detail {
namespace {

// Inside the group box's line, in screen pixels (the caption's height adds to the top).
constexpr int kGroupInset = 2;

}  // namespace

NativeWidget* NewFrame(const NativeWidget* parent) {
  HWND parentWindow = parent != nullptr ? parent->Handle() : nullptr;
  NativeWidget* frame =
      AdoptWindow(CreateChild(kFrameClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parentWindow));
  TakeParentBackground(frame, parentWindow);
  return frame;
}

NativeWidget* NewGroupFrame(const NativeWidget* parent) {
  NativeWidget* frame = NewFrame(parent);
  // Made first, the group box stays below every control made in the frame after it.
  NativeWidget* box =
      AdoptWindow(CreateChild(WC_BUTTONW, BS_GROUPBOX | WS_VISIBLE, 0, frame->Handle()));
  TakeBackground(box, frame->background);
  // A group box draws no background of its own, and the frame clips it out of its own: the
  // box fills its area, except where the controls above it lie (it clips its siblings).
  box->Subclass();
  box->onMessage = [box](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_ERASEBKGND) return std::nullopt;
    RECT client{};
    GetClientRect(box->Handle(), &client);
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

HWND GroupBoxOf(const NativeWidget* frame) {
  return frame->parts.empty() ? nullptr : frame->parts.front()->Handle();
}

void FitGroupBox(const NativeWidget* frame) {
  HWND box = GroupBoxOf(frame);
  if (box == nullptr) return;
  RECT client{};
  GetClientRect(frame->Handle(), &client);
  SetWindowPos(box, HWND_BOTTOM, 0, 0, client.right, client.bottom, SWP_NOACTIVATE);
}

RECT GroupContents(const NativeWidget* frame) {
  RECT area{};
  GetClientRect(frame->Handle(), &area);
  const TEXTMETRICW& metrics = MetricsOf(
      frame->font != nullptr ? frame->font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  area.left += kGroupInset;
  area.right -= kGroupInset;
  area.top += metrics.tmHeight;
  area.bottom -= kGroupInset;
  return area;
}

}  // namespace forms::detail
