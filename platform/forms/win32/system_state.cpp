#include "system_state.h"

#include "gdi_cache.h"
#include "layer_windows.h"

namespace forms::detail {
namespace {

constexpr UINT kRenewMessage = WM_APP + 2;

int generation = 0;
bool renewalPosted = false;

// The colours a control was given, as the system has them now: a system colour's brush may
// be a new object after the change (Wine deletes the old one; Windows keeps its handle).
void TakeColoursAnew(NativeWidget& widget) {
  TakeBackground(&widget, widget.background);
  if (widget.fillBrush != nullptr) widget.fillBrush = BrushFor(widget.fillColour);
}

}  // namespace

int SystemStateGeneration() { return generation; }

bool ChangesSystemState(UINT message) {
  return message == WM_SYSCOLORCHANGE || message == WM_SETTINGCHANGE || message == WM_DPICHANGED;
}

void RequestSystemStateRenewal(HWND form) {
  if (renewalPosted) return;
  renewalPosted = PostMessageW(form, kRenewMessage, 0, 0) != FALSE;
  // Without a queue to post to, the renewal cannot wait for the other windows.
  if (!renewalPosted) RenewSystemState();
}

bool IsRenewalMessage(UINT message) { return message == kRenewMessage; }

void RenewSystemState() {
  renewalPosted = false;
  ++generation;
  const std::vector<HFONT> oldFonts = ForgetFonts();
  NativeWidget::ForEach([](NativeWidget& widget) {
    TakeColoursAnew(widget);
    GiveDesignFont(&widget);
  });
  // No window shows an old font any more.
  for (HFONT font : oldFonts) DeleteObject(font);
  NativeWidget::ForEach([](NativeWidget& widget) {
    if (GetAncestor(widget.Handle(), GA_ROOT) != widget.Handle()) return;
    RedrawWindow(widget.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  });
}

}  // namespace forms::detail
